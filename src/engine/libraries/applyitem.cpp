/*
 * Writes quota item lines into detail or summary sheet rows, sorts the summary sheet and collects
 * texts from the sheets. Every sheet change goes through put(), which sends a write to the
 * SheetHistory when one is given and to the Sheet otherwise. The routines that change a sheet open
 * a HistoryStep before their writes. writeItem is the common writer: applyAtCurrentRow and
 * applyCode both end in it, and its own HistoryStep then opens inside the caller's. sortSummary
 * works on the sheet directly and records nothing.
 */
#include "engine/libraries/applyitem.h"

#include "engine/app/messages.h"
#include "engine/document/columns.h"
#include "engine/editing/sheethistory.h"
#include "engine/libraries/librarytexts.h"
#include "engine/libraries/quotalibrary.h"
#include "engine/pinyin/pinyinorder.h"
#include "engine/sheet/sheet.h"

#include <QSet>

#include <algorithm>

namespace quantor::applyitem {

namespace {

// With a history the sheet is reached only through it, so `sheet` is used only when `history` is
// null.
void put(Sheet& sheet, SheetHistory* history, int col, int row, const QString& text) {
    if (history)
        history->write(col, row, text);
    else
        sheet.setText(col, row, text);
}

// Fixed rows are the caption rows; for example, with one fixed row and ten rows, only rows 1 to 9
// are data rows.
bool isDataRow(const Sheet& sheet, int row) { return row >= sheet.fixedRows() && row < sheet.rowCount(); }

} // namespace

int codeColumn(Target) { return detailcol::Code; } // column 1 on both sheets
int nameColumn(Target t) { return t == Target::Detail ? detailcol::Name : summarycol::Name; }
int unitColumn(Target t) { return t == Target::Detail ? detailcol::Unit : summarycol::Unit; }

bool isEmptyRow(const Sheet& sheet, Target target, int row) {
    const int second = target == Target::Detail ? detailcol::Location : summarycol::Name;
    return sheet.text(codeColumn(target), row).isEmpty() && sheet.text(second, row).isEmpty();
}

bool writeItem(Sheet& sheet, SheetHistory* history, Target target, int row, const ItemLine& item) {
    // put() hands writes to the history alone, so a history of another sheet would change that
    // sheet and leave this one as it was.
    Q_ASSERT(!history || &history->sheet() == &sheet);
    if (!isDataRow(sheet, row))
        return false;
    // With a null history the step is given null, and the three writes go straight to the sheet.
    HistoryStep step(history);
    put(sheet, history, codeColumn(target), row, item.code);
    put(sheet, history, nameColumn(target), row, item.name);
    put(sheet, history, unitColumn(target), row, item.unit);
    return true;
}

int applyAtCurrentRow(Sheet& sheet, SheetHistory* history, Target target, const ItemLine& item) {
    const int row = sheet.currentRow();
    if (!isDataRow(sheet, row))
        return -1;
    HistoryStep step(history);
    // The new blank row takes index `row` and the old contents move to row + 1, so `row` is still
    // the right row to write.
    if (!isEmptyRow(sheet, target, row)) {
        // The occupied row moves down under the new one.
        if (history)
            history->insertRows(row, 1);
        else
            sheet.insertRows(row, 1);
    }
    // Its result is not needed here: `row` was already checked as a data row, and an insertion
    // keeps it one.
    writeItem(sheet, history, target, row, item);
    return row;
}

CodeResult applyCode(const QuotaLibrary* library, bool librarySelected, const QString& code, Sheet& sheet,
                     SheetHistory* history, Target target, int row, Messages& messages) {
    // A null library is treated as a miss.
    const QuotaItem* item = library ? library->findCode(code) : nullptr;
    if (item) {
        writeItem(sheet, history, target, row, item->line);
        return CodeResult::Applied;
    }
    // A miss is reported only while a library is selected; otherwise the caller gets NotFound and
    // nothing is shown.
    if (!librarySelected)
        return CodeResult::NotFound;
    messages.information(librarytexts::codeNotFound(code));
    return CodeResult::NotFoundReported;
}

QStringList projectItemEntries(const Sheet& detail) {
    // Scans up from the bottom for the last named row; when no row has a name, `last` falls below
    // fixedRows and the loop below never runs.
    int last = detail.rowCount() - 1;
    while (last >= detail.fixedRows() && detail.text(detailcol::Name, last).isEmpty())
        --last;
    QStringList entries;
    QSet<QString> seen;
    for (int row = detail.fixedRows(); row <= last; ++row) {
        if (detail.text(detailcol::Name, row).isEmpty())
            continue;
        const QString entry =
            ItemLine{detail.text(detailcol::Code, row), detail.text(detailcol::Name, row),
                     detail.text(detailcol::Unit, row)}
                .text();
        // The case-folded entry is the key, but the first spelling is kept: "A1\Wall\m2" followed
        // by "a1\wall\M2" lists only the first.
        if (!seen.contains(entry.toCaseFolded())) {
            seen.insert(entry.toCaseFolded());
            entries.append(entry);
        }
    }
    return entries;
}

void sortSummary(Sheet& summary, int column) {
    const int first = summary.fixedRows();
    const int count = summary.rowCount() - first;
    // Fewer than two rows, or a column outside the sheet, leaves the sheet untouched.
    if (count < 2 || column < 0 || column >= summary.columnCount())
        return;
    // `order` holds sheet row numbers, which the sort permutes; rows are moved only afterwards.
    std::vector<int> order(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        order[size_t(i)] = first + i;
    // Rows without a key (the blank rows below the last line among them)
    // stay after the others rather than rising to the top; equal keys fall
    // back on the other of code and name.
    const int other = column == summarycol::Name ? summarycol::Code : summarycol::Name;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const QString& x = summary.text(column, a);
        const QString& y = summary.text(column, b);
        // Two blank keys compare equal, so stable_sort keeps their order; a filled key sorts
        // before a blank one.
        if (x.isEmpty() || y.isEmpty())
            return !x.isEmpty() && y.isEmpty();
        // The tie-break on the other column applies only when sorting on code or name.
        int c = comparePinyin(x, y);
        if (c == 0 && (column == summarycol::Name || column == summarycol::Code))
            c = comparePinyin(summary.text(other, a), summary.text(other, b));
        return c < 0;
    });
    std::vector<Row> rows;
    rows.reserve(size_t(count));
    // Every row is copied in the sorted order before the block is deleted, because deleting first
    // would remove the source rows.
    for (int r : order)
        rows.push_back(std::move(summary.copyRows(r, 1).front()));
    summary.deleteRows(first, count);
    summary.insertCopiedRows(first, std::move(rows));
}

bool appendToCurrentCell(Sheet& sheet, SheetHistory* history, const QString& text) {
    const int col = sheet.currentColumn(), row = sheet.currentRow();
    if (!sheet.isDataCell(col, row))
        return false;
    HistoryStep step(history);
    // The text is appended to what is already in the cell; for example, "m" followed by "2" gives
    // "m2".
    put(sheet, history, col, row, sheet.text(col, row) + text);
    return true;
}

QStringList selectionTexts(const Sheet& sheet) {
    const CellRange rect = sheet.selectionRect();
    QStringList texts;
    // Only the current column is read, whatever the selection's columns are. A top row below 0 is
    // raised to 0, and rows past the sheet's end are dropped.
    const int col = sheet.currentColumn();
    for (int row = std::max(rect.top, 0); row <= rect.bottom && row < sheet.rowCount(); ++row)
        texts.append(sheet.text(col, row));
    return texts;
}

} // namespace quantor::applyitem
