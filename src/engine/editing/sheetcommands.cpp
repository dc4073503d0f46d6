/*
 * Carries out the row and cell commands of the Edit menu on one sheet. Each edit goes through
 * writeText, insertEmptyRows or removeRows, which hand it to the SheetHistory when one is given
 * and to the sheet itself otherwise. Commands that make several edits hold a HistoryStep around
 * them. Row ranges come from selectedRows, clamped to the data rows. pasteBlock alone writes
 * through a CellWriter batch instead of the history.
 */
#include "engine/editing/sheetcommands.h"

#include "engine/app/messages.h"
#include "engine/calc/sheettext.h"
#include "engine/document/columns.h"
#include "engine/editing/cellwriter.h"
#include "engine/editing/editingtexts.h"
#include "engine/editing/sheethistory.h"
#include "engine/sheet/colour.h"
#include "engine/sheet/sheet.h"

#include <algorithm>

namespace quantor {

namespace {

// The data rows of the selection's first rectangle; empty (top > bottom)
// when it lies wholly in the caption row or beyond the sheet.
struct RowSpan {
    // The default span is empty: top 0 lies above bottom -1.
    int top = 0, bottom = -1;
    bool isEmpty() const { return top > bottom; }
    int count() const { return bottom - top + 1; }
};

RowSpan selectedRows(const Sheet& sheet) {
    const CellRange r = sheet.selectionRect();
    // Clamped to the data rows: on a sheet with one fixed row, a selection of row 0 alone gives
    // {1, 0}, which isEmpty.
    return {std::max(r.top, sheet.fixedRows()), std::min(r.bottom, sheet.rowCount() - 1)};
}

RowSpan selectedRowsOrCurrent(const Sheet& sheet) {
    const RowSpan rows = selectedRows(sheet);
    if (!rows.isEmpty())
        return rows;
    const int current = sheet.currentRow();
    // A current row among the caption rows or past the end gives the empty span.
    if (current < sheet.fixedRows() || current >= sheet.rowCount())
        return {};
    return {current, current};
}

// The same edit, recorded when the sheet has a history.
void writeText(Sheet& sheet, SheetHistory* history, int col, int row, const QString& text) {
    if (history)
        history->write(col, row, text);
    else
        sheet.setText(col, row, text);
}

void insertEmptyRows(Sheet& sheet, SheetHistory* history, int at, int count) {
    if (history)
        history->insertRows(at, count);
    else
        sheet.insertRows(at, count);
}

void removeRows(Sheet& sheet, SheetHistory* history, int at, int count) {
    if (history)
        history->deleteRows(at, count);
    else
        sheet.deleteRows(at, count);
}

bool isBlankRow(const Sheet& sheet, int row) {
    // Only the columns right of the fixed ones count, so the row-number column is ignored.
    for (int col = sheet.fixedColumns(); col < sheet.columnCount(); ++col)
        if (!sheet.text(col, row).isEmpty())
            return false;
    return true;
}

} // namespace

void appendRow(Sheet& sheet) { sheet.appendRows(1); }

void insertRows(Sheet& sheet, SheetHistory* history) {
    Q_ASSERT(!history || &history->sheet() == &sheet);
    const RowSpan rows = selectedRows(sheet);
    if (!rows.isEmpty())
        insertEmptyRows(sheet, history, rows.top, rows.count());
    else
        insertEmptyRows(sheet, history, std::max(sheet.currentRow(), sheet.fixedRows()), 1);
}

void insertSubtotalRows(Sheet& detail, SheetHistory* history, const QString& formula) {
    // The step spans both the row insertion and the formula write, so the two form one step.
    HistoryStep step(history);
    insertRows(detail, history);
    writeText(detail, history, detailcol::Formula, std::max(detail.currentRow(), detail.fixedRows()),
              formula);
}

bool deleteRows(Sheet& sheet, SheetHistory* history, Messages& messages) {
    Q_ASSERT(!history || &history->sheet() == &sheet);
    // Any answer but Yes leaves the sheet as it was and returns false.
    if (messages.question(tooltext::DeleteRowsQuestion) != Messages::Yes)
        return false;
    const RowSpan rows = selectedRowsOrCurrent(sheet);
    // An empty span deletes nothing but still counts as going ahead.
    if (!rows.isEmpty())
        removeRows(sheet, history, rows.top, rows.count());
    return true;
}

void clearContents(Sheet& sheet, SheetHistory* history, const MayEditRule& mayEdit) {
    Q_ASSERT(!history || &history->sheet() == &sheet);
    QList<CellRange> ranges = sheet.selection();
    // With no selection list, the selection rectangle stands in.
    if (ranges.isEmpty())
        ranges.push_back(sheet.selectionRect());
    HistoryStep step(history);
    for (const CellRange& r : ranges) {
        const int bottom = std::min(r.bottom, sheet.rowCount() - 1);
        const int right = std::min(r.right, sheet.columnCount() - 1);
        // Only cells that are not empty and may be edited are written, so cells that are already
        // empty add no writes to the step; an empty mayEdit lets every cell through.
        for (int row = std::max(r.top, sheet.fixedRows()); row <= bottom; ++row)
            for (int col = std::max(r.left, sheet.fixedColumns()); col <= right; ++col)
                if (!sheet.text(col, row).isEmpty() && (!mayEdit || mayEdit(col, row)))
                    writeText(sheet, history, col, row, QString());
    }

    const int current = sheet.currentColumn();
    if (current == detailcol::Variable)
        sheet.setBackground(detailcol::Variable, sheet.currentRow(), colours::Window);
    if (current != detailcol::Subtotal)
        return;
    // Clearing a subtotal clears what it came from, in the same step so that
    // one undo brings the formulas back. Every row is written outside a bulk
    // update, so that the calculation hears of each and takes the subtotal
    // and quantity away with the formula.
    RowSpan rows = selectedRows(sheet);
    // A selection of one row or none falls back to the current row, or to nothing when that row is
    // a caption row.
    if (rows.count() <= 1) {
        const int row = sheet.currentRow();
        rows = row >= sheet.fixedRows() ? RowSpan{row, row} : RowSpan{};
    }
    for (int row = rows.top; row <= rows.bottom; ++row) {
        for (int col : {detailcol::Formula, detailcol::Multiplier}) {
            writeText(sheet, history, col, row, QString());
            sheet.setBackground(col, row, colours::Window);
        }
    }
}

void copyAndPasteRows(Sheet& sheet, SheetHistory* history) {
    const RowSpan rows = selectedRows(sheet);
    if (!rows.isEmpty())
        copyRowsBelow(sheet, history, rows.top, rows.count());
}

void copyRowsBelow(Sheet& sheet, SheetHistory* history, int top, int k) {
    Q_ASSERT(!history || &history->sheet() == &sheet);
    top = std::max(top, sheet.fixedRows());
    // k is cut to the rows that exist from top: with 10 rows, top 8 and k 5, k becomes 2 and the
    // copies go in at row 10.
    k = std::min(k, sheet.rowCount() - top);
    if (k <= 0)
        return;
    const int first = top + k;
    HistoryStep step(history);
    // The empty rows go in below the source rows, so rows top..top+k-1 keep their places while
    // they are read.
    insertEmptyRows(sheet, history, first, k);
    // Empty source cells are not written, so those new cells stay empty.
    for (int i = 0; i < k; ++i)
        for (int col = sheet.fixedColumns(); col < sheet.columnCount(); ++col)
            if (const QString text = sheet.text(col, top + i); !text.isEmpty())
                writeText(sheet, history, col, first + i, text);
    // After the texts, which fit the rows' heights to themselves.
    for (int i = 0; i < k; ++i) {
        const int source = top + i;
        // Only the HandHeight flag is carried over along with the height.
        sheet.setRowHeight(first + i, sheet.rowHeight(source),
                           sheet.rowFlags(source) & rowflag::HandHeight);
    }
}

std::optional<CellRange> pasteBlock(Sheet& sheet, CellWriter& writer, int startCol, int startRow,
                                    const QList<QStringList>& block, const MayEditRule& mayEdit,
                                    bool wholeRows) {
    // Whole rows always start at the first data column and, through skipped, fill hidden columns
    // too.
    if (wholeRows)
        startCol = sheet.fixedColumns();
    if (block.isEmpty() || !sheet.isDataCell(startCol, startRow))
        return std::nullopt;
    auto skipped = [&](int col) { return !wholeRows && sheet.isColumnHidden(col); };
    int lastCol = startCol, row = startRow;
    writer.beginBatch();
    for (const QStringList& values : block) {
        // Hidden rows are passed over before each row of the block lands.
        while (row < sheet.rowCount() && sheet.isRowHidden(row))
            ++row;
        // Just enough rows are appended to reach row: with 10 rows and row 10, that is one.
        if (row >= sheet.rowCount())
            writer.appendRows(sheet, row - sheet.rowCount() + 1);
        int col = startCol;
        for (const QString& value : values) {
            while (col < sheet.columnCount() && skipped(col))
                ++col;
            // Values past the last column are dropped for this row.
            if (col >= sheet.columnCount())
                break;
            if (!mayEdit || mayEdit(col, row))
                writer.write(sheet, col, row, value);
            // lastCol grows even where mayEdit keeps a cell's text, so the range covers refused
            // cells as well as written ones.
            lastCol = std::max(lastCol, col);
            ++col;
        }
        ++row;
    }
    writer.endBatch();
    // The bottom is the last row used, counting any hidden rows passed over.
    return CellRange{startCol, startRow, lastCol, row - 1};
}

bool deleteBlankRows(Sheet& sheet, SheetHistory* history, Messages& messages) {
    Q_ASSERT(!history || &history->sheet() == &sheet);
    if (messages.question(tooltext::DeleteBlankRowsQuestion) != Messages::Yes)
        return false;
    BulkUpdate bulk(sheet);
    // Walking from the bottom up keeps the rows still to be tested in place while the rows below
    // them are deleted.
    for (int row = sheet.rowCount() - 1; row >= sheet.fixedRows(); --row)
        if (isBlankRow(sheet, row))
            removeRows(sheet, history, row, 1);
    return true;
}

void setCellComment(Sheet& sheet, SheetHistory* history, int col, int row, const QString& text) {
    HistoryStep step(history);
    // A blank text becomes an empty comment; the comment is set on the sheet directly while the
    // step is held.
    sheet.setComment(col, row, isBlank(text) ? QString() : text);
}

} // namespace quantor
