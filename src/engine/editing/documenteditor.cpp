/*
 * Joins a document's two sheets to their undo histories and history writers, so every edit, paste,
 * rebuild and recalculation is recorded as undoable steps. Each history step calls changed(),
 * which notifies the installed listener. The modified state compares each history's state and
 * three document fields with a snapshot taken by markSaved().
 */
#include "engine/editing/documenteditor.h"

#include "engine/calc/calcengine.h"
#include "engine/document/document.h"
#include "engine/document/rowkind.h"
#include "engine/editing/findreplace.h"
#include "engine/editing/sheetcommands.h"
#include "engine/sheet/sheetjournal.h"

namespace quantor {

DocumentEditor::DocumentEditor(Document& doc, CalcEngine& calc)
    : m_doc(doc),
      m_calc(calc),
      m_detailHistory(std::make_unique<SheetHistory>(doc.detail)),
      m_summaryHistory(std::make_unique<SheetHistory>(doc.summary)),
      m_detailWriter(std::make_unique<HistoryWriter>(*m_detailHistory)),
      m_summaryWriter(std::make_unique<HistoryWriter>(*m_summaryHistory)) {
    // Any step on either sheet notifies the listener.
    for (SheetHistory* h : {m_detailHistory.get(), m_summaryHistory.get()})
        h->setStepListener([this] { changed(); });
    // Only detail reverts are passed to the calculation engine.
    m_detailHistory->setRevertListener(
        [this](const SheetJournal& reverted) { m_calc.sheetReverted(reverted); });
    // A fresh editor starts unmodified.
    markSaved();
}

DocumentEditor::~DocumentEditor() = default;

Sheet& DocumentEditor::sheet(Page page) {
    return page == Page::Summary ? m_doc.summary : m_doc.detail;
}

SheetHistory& DocumentEditor::history(Page page) {
    return page == Page::Summary ? *m_summaryHistory : *m_detailHistory;
}

HistoryWriter& DocumentEditor::writer(Page page) {
    return page == Page::Summary ? *m_summaryWriter : *m_detailWriter;
}

// ----- what was saved

bool DocumentEditor::isModified() const {
    return m_detailHistory->state() != m_saved.detail ||
           m_summaryHistory->state() != m_saved.summary || m_doc.patternText != m_saved.pattern ||
           m_doc.overviewRecord != m_saved.overview || m_doc.notes != m_saved.notes;
}

void DocumentEditor::markSaved() {
    m_saved = {m_detailHistory->state(), m_summaryHistory->state(), m_doc.patternText,
               m_doc.overviewRecord, m_doc.notes};
    changed();
}

void DocumentEditor::changed() {
    if (m_listener)
        m_listener();
}

// ----- actions

void DocumentEditor::type(Page page, int col, int row, const QString& text) {
    Sheet& s = sheet(page);
    // Writes outside the sheet are ignored, and the current cell does not move.
    if (!s.isValid(col, row))
        return;
    // The current cell moves even when nothing is written.
    s.setCurrentCell(col, row);
    // As the cell editor: confirming the text the cell holds writes nothing.
    if (text != s.text(col, row))
        history(page).write(col, row, text);
}

void DocumentEditor::insertRows(Page page, int at, int count) {
    history(page).insertRows(at, count);
}

void DocumentEditor::deleteRows(Page page, int at, int count) {
    history(page).deleteRows(at, count);
}

std::optional<CellRange> DocumentEditor::paste(Page page, int col, int row,
                                               const QList<QStringList>& block, bool wholeRows) {
    MayEditRule mayEdit;
    // Summary pastes pass an empty rule; detail pastes check each cell with detailMayEdit.
    if (page == Page::Detail)
        mayEdit = [](int c, int r) { return detailMayEdit(c, r); };
    return pasteBlock(sheet(page), writer(page), col, row, block, mayEdit, wholeRows);
}

void DocumentEditor::copyRows(int first, int count) {
    copyRowsBelow(m_doc.detail, m_detailHistory.get(), first, count);
}

int DocumentEditor::replaceAll(const QString& find, const QString& replacement,
                               Messages& messages) {
    // From the last cell the scan starts over at the top: the whole sheet.
    Sheet& d = m_doc.detail;
    // Starting from the last cell makes the scan wrap to the top and cover the whole sheet.
    d.setCurrentCell(d.columnCount() - 1, d.rowCount() - 1);
    return replace(d, ReplaceMode::All, find, replacement, messages, m_detailHistory.get());
}

void DocumentEditor::buildSummary(SummaryMode mode, SummarySort sort, CalcHost* host) {
    // Groups the whole rebuild into one summary undo step.
    HistoryStep step(m_summaryHistory.get());
    quantor::buildSummary(m_doc, mode, sort, host);
}

SummaryPageAction DocumentEditor::summaryPageShown(CalcHost* host) {
    const Sheet& s = m_doc.summary;
    // A snapshot to tell whether showing the page really changed any row.
    const std::vector<Row> before = s.copyRows(0, s.rowCount());
    const quint64 stateBefore = m_summaryHistory->state();
    SummaryPageAction action;
    {
        HistoryStep step(m_summaryHistory.get());
        action = quantor::summaryPageShown(m_doc, m_calc.settings(), host);
    }
    // When the history moved but the rows are the same, the step is forgotten, so merely showing
    // the page adds no undo step. The listener still hears of the change.
    if (m_summaryHistory->state() != stateBefore &&
        sameRows(before, s.copyRows(0, s.rowCount()))) {
        m_summaryHistory->forgetLastStep();
        changed();
    }
    return action;
}

bool DocumentEditor::undo(Page page) { return history(page).undo(); }

bool DocumentEditor::redo(Page page) { return history(page).redo(); }

void DocumentEditor::recalculate() {
    // Records whatever the full recalculation writes as one detail undo step.
    HistoryStep step(m_detailHistory.get());
    m_calc.fullRecalculation();
}

} // namespace quantor
