#pragma once

#include "engine/calc/summary.h"
#include "engine/document/page.h"
#include "engine/editing/historywriter.h"
#include "engine/editing/sheethistory.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <functional>
#include <memory>

namespace quantor {

class CalcEngine;
class CalcHost;
class Document;
class Messages;

// A document open for editing: the undo histories of its two sheets, their
// writers, and whether it still holds what was last saved or opened. The
// document window and `quantor-cli edit --script` edit a document through
// it, so that an action does the same wherever it comes from: one action is
// one undo step of its sheet, with all the calculation wrote because of it.
// Owns the histories; the document and its calculation are the caller's and
// must outlive it.
class DocumentEditor {
public:
    DocumentEditor(Document& doc, CalcEngine& calc);
    ~DocumentEditor();
    DocumentEditor(const DocumentEditor&) = delete;
    DocumentEditor& operator=(const DocumentEditor&) = delete;

    Document& document() { return m_doc; }
    CalcEngine& calc() { return m_calc; }
    Sheet& sheet(Page page);
    SheetHistory& history(Page page);
    // The writer that records into the page's history (the grids use it).
    HistoryWriter& writer(Page page);

    // ----- what was saved
    // True when the document differs from what was last saved or opened: a
    // step of either sheet that is not undone, a change of a sheet made
    // outside its history, or other notes, overview or number pattern.
    bool isModified() const;
    // The document as it is now is what the file holds (after a load or a save).
    void markSaved();
    // Told whenever isModified may have changed.
    void setModifiedListener(std::function<void()> listener) { m_listener = std::move(listener); }
    // The notes, the overview or the pattern were changed by their owner.
    void documentTextsChanged() { changed(); }

    // ----- actions: each is one undo step of its sheet
    // Types `text` into the cell and confirms it: the cell becomes current
    // first, as the user's cursor would be there.
    void type(Page page, int col, int row, const QString& text);
    void insertRows(Page page, int at, int count);
    void deleteRows(Page page, int at, int count);
    // Pastes a block of cells with its top left at (col, row); whole rows
    // (copied by their row headers) go in from the first column, wherever
    // `col` is. The range pasted, if any.
    std::optional<CellRange> paste(Page page, int col, int row, const QList<QStringList>& block,
                                   bool wholeRows = false);
    // Copies rows first..first+count-1 of the detail sheet into new rows
    // right below them (复制并粘贴行).
    void copyRows(int first, int count);
    // Replaces `find` by `replacement` in every cell of the detail sheet.
    int replaceAll(const QString& find, const QString& replacement, Messages& messages);
    void buildSummary(SummaryMode mode, SummarySort sort, CalcHost* host = nullptr);
    // What showing the summary page does (a rebuild that follows the
    // detail sheet, when the settings ask for it); a rebuild that gives the
    // summary it replaced is no step.
    SummaryPageAction summaryPageShown(CalcHost* host = nullptr);
    bool undo(Page page);
    bool redo(Page page);
    // 刷新重算: every formula evaluated again; what changed is one step.
    void recalculate();

private:
    struct Saved {
        quint64 detail = 0, summary = 0;
        QString pattern, overview;
        QByteArray notes;
    };
    void changed();

    Document& m_doc;
    CalcEngine& m_calc;
    std::unique_ptr<SheetHistory> m_detailHistory, m_summaryHistory;
    std::unique_ptr<HistoryWriter> m_detailWriter, m_summaryWriter;
    Saved m_saved;
    std::function<void()> m_listener;
};

} // namespace quantor
