#include "engine/editing/sheethistory.h"

#include <algorithm>

namespace quantor {

void SheetHistory::beginStep() { ++m_depth; }

void SheetHistory::endStep() {
    if (m_depth == 0 || --m_depth > 0)
        return;
    Step step;
    step.swap(m_open);
    if (!step.empty())
        push(std::move(step));
}

void SheetHistory::record(Change change) {
    if (m_depth > 0)
        m_open.push_back(std::move(change));
    else
        push(Step{std::move(change)});
}

void SheetHistory::push(Step step) {
    m_redo.clear();
    m_undo.push_back(std::move(step));
    while (int(m_undo.size()) > MaxCount)
        m_undo.pop_front();
}

void SheetHistory::write(int col, int row, const QString& text) {
    if (!m_sheet.isValid(col, row))
        return;
    const QString before = m_sheet.text(col, row);
    if (before != text) {
        Change c;
        c.kind = Change::Text;
        c.col = col;
        c.row = row;
        c.before = before;
        c.after = text;
        record(std::move(c));
    }
    m_sheet.setText(col, row, text);
}

void SheetHistory::insertRows(int at, int count) {
    at = std::clamp(at, 0, m_sheet.rowCount());
    if (count <= 0)
        return;
    Change c;
    c.kind = Change::RowsInserted;
    c.row = at;
    c.count = count;
    record(std::move(c));
    m_sheet.insertRows(at, count);
}

void SheetHistory::deleteRows(int at, int count) {
    if (at < 0 || at >= m_sheet.rowCount() || count <= 0)
        return;
    count = std::min(count, m_sheet.rowCount() - at);
    Change c;
    c.kind = Change::RowsDeleted;
    c.row = at;
    c.count = count;
    c.rows = m_sheet.copyRows(at, count);
    record(std::move(c));
    m_sheet.deleteRows(at, count);
}

void SheetHistory::revert(const Change& c) {
    switch (c.kind) {
    case Change::Text:
        if (m_sheet.isValid(c.col, c.row))
            m_sheet.setText(c.col, c.row, c.before);
        break;
    case Change::RowsInserted: m_sheet.deleteRows(c.row, c.count); break;
    case Change::RowsDeleted:
        m_sheet.insertCopiedRows(std::min(c.row, m_sheet.rowCount()), c.rows);
        break;
    }
}

void SheetHistory::apply(Change& c) {
    switch (c.kind) {
    case Change::Text:
        if (m_sheet.isValid(c.col, c.row))
            m_sheet.setText(c.col, c.row, c.after);
        break;
    case Change::RowsInserted: m_sheet.insertRows(c.row, c.count); break;
    case Change::RowsDeleted:
        // What the rows hold now is what the next undo must bring back.
        c.rows = m_sheet.copyRows(c.row, c.count);
        m_sheet.deleteRows(c.row, c.count);
        break;
    }
}

bool SheetHistory::undo() {
    if (!canUndo())
        return false;
    Step step = std::move(m_undo.back());
    m_undo.pop_back();
    for (auto it = step.rbegin(); it != step.rend(); ++it)
        revert(*it);
    m_redo.push_back(std::move(step));
    return true;
}

bool SheetHistory::redo() {
    if (!canRedo())
        return false;
    Step step = std::move(m_redo.back());
    m_redo.pop_back();
    for (Change& c : step)
        apply(c);
    m_undo.push_back(std::move(step));
    return true;
}

void SheetHistory::clear() {
    m_undo.clear();
    m_redo.clear();
    m_open.clear();
}

void undoableCellInput(SheetHistory* history, int col, int row, const QString& text) {
    if (history)
        history->write(col, row, text);
}

} // namespace quantor
