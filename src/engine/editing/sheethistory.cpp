/*
 * Records undoable edits as sheet journals: the outermost beginStep opens the sheet's journal, and
 * endStep files a non-empty one as a step with a new state number. undo and redo pass a step's
 * journal to the sheet's revert and keep the journal it returns on the other stack. Changes the
 * sheet reports outside a journal clear both stacks.
 */
#include "engine/editing/sheethistory.h"

#include <algorithm>

namespace quantor {

SheetHistory::SheetHistory(Sheet& sheet) : m_sheet(sheet) {
    m_sheet.setUnrecordedChangeHandler([this] { unrecordedChange(); });
}

SheetHistory::~SheetHistory() {
    // A journal still open here is closed and dropped, and the handler is removed so the sheet
    // stops calling into this object.
    if (m_depth > 0)
        m_sheet.endJournal();
    m_sheet.setUnrecordedChangeHandler(nullptr);
}

void SheetHistory::beginStep() {
    if (m_depth++ == 0)
        m_sheet.beginJournal();
}

void SheetHistory::endStep() {
    // An endStep without a matching beginStep is ignored; only the outermost one closes the
    // journal.
    if (m_depth == 0 || --m_depth > 0)
        return;
    SheetJournal journal = m_sheet.endJournal();
    if (!journal.isEmpty())
        push(std::move(journal));
}

void SheetHistory::push(SheetJournal journal) {
    m_redo.clear();
    m_undo.push_back({std::move(journal), ++m_lastState});
    // Dropping the oldest step moves the base state to that step's state, so undoing every kept
    // step still reports the state it left: after six pushes the states are 1 to 6 and the base
    // becomes 1.
    while (int(m_undo.size()) > MaxCount) {
        m_baseState = m_undo.front().stateAfter;
        m_undo.pop_front();
    }
    stepped();
}

void SheetHistory::stepped() {
    m_changedOutside = false;
    if (m_stepped)
        m_stepped();
}

void SheetHistory::unrecordedChange() {
    // Told once per run of such changes: a load writes a million cells.
    if (m_changedOutside)
        return;
    m_undo.clear();
    m_redo.clear();
    m_baseState = ++m_lastState;
    if (m_stepped)
        m_stepped();
    m_changedOutside = true;
}

void SheetHistory::write(int col, int row, const QString& text) {
    if (!m_sheet.isValid(col, row))
        return;
    HistoryStep step(this);
    m_sheet.setText(col, row, text);
}

void SheetHistory::insertRows(int at, int count) {
    if (count <= 0)
        return;
    HistoryStep step(this);
    m_sheet.insertRows(std::clamp(at, 0, m_sheet.rowCount()), count);
}

void SheetHistory::deleteRows(int at, int count) {
    if (at < 0 || at >= m_sheet.rowCount() || count <= 0)
        return;
    HistoryStep step(this);
    m_sheet.deleteRows(at, std::min(count, m_sheet.rowCount() - at));
}

void SheetHistory::changeFormat(int firstRow, int lastRow, const std::function<void()>& change) {
    Q_UNUSED(firstRow);
    Q_UNUSED(lastRow);
    HistoryStep step(this);
    change();
}

bool SheetHistory::undo() {
    if (!canUndo())
        return false;
    Step step = std::move(m_undo.back());
    m_undo.pop_back();
    // revert returns the journal that takes the change forward again, and redo hands that journal
    // back to revert.
    step.journal = m_sheet.revert(std::move(step.journal));
    if (m_reverted)
        m_reverted(step.journal);
    m_redo.push_back(std::move(step));
    stepped();
    return true;
}

bool SheetHistory::redo() {
    if (!canRedo())
        return false;
    Step step = std::move(m_redo.back());
    m_redo.pop_back();
    step.journal = m_sheet.revert(std::move(step.journal));
    if (m_reverted)
        m_reverted(step.journal);
    m_undo.push_back(std::move(step));
    stepped();
    return true;
}

void SheetHistory::clear() {
    m_undo.clear();
    m_redo.clear();
    m_baseState = ++m_lastState;
    m_changedOutside = false;
}

bool SheetHistory::forgetLastStep() {
    if (m_undo.empty() || m_depth > 0)
        return false;
    m_undo.pop_back();
    return true;
}

void undoableCellInput(SheetHistory* history, int col, int row, const QString& text) {
    if (history)
        history->write(col, row, text);
}

} // namespace quantor
