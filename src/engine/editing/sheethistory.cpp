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
    if (m_stepped)
        m_stepped();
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

SheetHistory::Formats SheetHistory::captureFormats(int firstRow, int lastRow) const {
    Formats f;
    f.firstRow = std::max(0, firstRow);
    lastRow = std::min(lastRow, m_sheet.rowCount() - 1);
    f.columns = m_sheet.columnCount();
    for (int r = f.firstRow; r <= lastRow; ++r) {
        for (int c = 0; c < f.columns; ++c)
            f.cells.push_back(m_sheet.cellStyleId(c, r));
        f.heights.push_back(m_sheet.rowHeight(r));
        f.rowFlags.push_back(m_sheet.rowFlags(r));
        f.rowStyles.push_back(m_sheet.rowStyle(r));
    }
    for (int c = 0; c < f.columns; ++c) {
        f.widths.push_back(m_sheet.columnWidth(c));
        f.hidden.push_back(m_sheet.isColumnHidden(c));
        f.columnStyles.push_back(m_sheet.columnStyle(c));
    }
    f.defaultStyle = m_sheet.defaultStyle();
    return f;
}

void SheetHistory::restoreFormats(const Formats& f) {
    // Rows or columns gone since are skipped: the step does what still fits.
    const int columns = std::min(f.columns, m_sheet.columnCount());
    const int rows = std::min(int(f.heights.size()), m_sheet.rowCount() - f.firstRow);
    for (int i = 0; i < rows; ++i) {
        const int r = f.firstRow + i;
        for (int c = 0; c < columns; ++c) {
            const StyleId id = f.cells[size_t(i) * size_t(f.columns) + size_t(c)];
            if (m_sheet.cellStyleId(c, r) != id)
                m_sheet.setCellStyle(c, r, id);
        }
        if (m_sheet.rowStyle(r) != f.rowStyles[size_t(i)])
            m_sheet.setRowStyle(r, f.rowStyles[size_t(i)]);
        m_sheet.setRowHeight(r, f.heights[size_t(i)]);
        m_sheet.setRowFlags(r, f.rowFlags[size_t(i)]);
    }
    for (int c = 0; c < columns; ++c) {
        if (m_sheet.columnWidth(c) != f.widths[size_t(c)])
            m_sheet.setColumnWidth(c, f.widths[size_t(c)]);
        if (m_sheet.isColumnHidden(c) != f.hidden[size_t(c)])
            m_sheet.setColumnHidden(c, f.hidden[size_t(c)]);
        if (m_sheet.columnStyle(c) != f.columnStyles[size_t(c)])
            m_sheet.setColumnStyle(c, f.columnStyles[size_t(c)]);
    }
    m_sheet.setDefaultStyle(f.defaultStyle);
    if (rows > 0)
        m_sheet.repaintRows(f.firstRow, f.firstRow + rows - 1);
}

void SheetHistory::changeFormat(int firstRow, int lastRow, const std::function<void()>& change) {
    Change c;
    c.kind = Change::Format;
    c.formatBefore = captureFormats(firstRow, lastRow);
    change();
    c.formatAfter = captureFormats(firstRow, lastRow);
    if (c.formatBefore == c.formatAfter)
        return;
    c.row = c.formatBefore.firstRow;
    record(std::move(c));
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
    case Change::Format: restoreFormats(c.formatBefore); break;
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
    case Change::Format: restoreFormats(c.formatAfter); break;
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
    if (m_stepped)
        m_stepped();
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
    if (m_stepped)
        m_stepped();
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
