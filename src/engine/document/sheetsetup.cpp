/*
 * Lays out new sheets from constant column tables. Each set-up wipes the sheet, sizes its rows,
 * writes the captions into row 0, sets column widths and styles, then places the cursor, all
 * inside one BulkUpdate. The cursor comes last because it depends on the rows existing.
 * wrapSummaryRemarks later adds wrapping to the summary's remark column, both to the column style
 * and to cells that carry a style of their own.
 */
#include "engine/document/sheetsetup.h"

#include "engine/document/columns.h"
#include "engine/sheet/sheet.h"
#include "engine/sheet/shownstyle.h"

#include <array>
#include <span>

namespace quantor {

namespace {

// One column of a table: its row-0 caption, width in the sheet's units, horizontal alignment and a
// wrap flag.
struct ColumnSpec {
    const char16_t* caption;
    int width;
    HAlign align; // General: the sheet's default
    bool wraps;
};

constexpr std::array<ColumnSpec, detailcol::Count> DetailColumns{{
    {u"序号", 35, HAlign::General, false},
    {u"定额编号", 60, HAlign::Center, false},
    {u"计算部位", 100, HAlign::Left, true},
    {u"项目名称", 180, HAlign::Left, true},
    {u"单位", 50, HAlign::Center, false},
    {u"计算公式", 250, HAlign::Left, true},
    {u"倍数", 80, HAlign::Left, true},
    {u"小计", 65, HAlign::Right, false},
    {u"工程量", 65, HAlign::Right, false},
    {u"变量", 40, HAlign::Center, false},
    {u"备注", 60, HAlign::General, true},
}};

// 汇总公式 has width 0, and setupSummarySheet also hides it.
constexpr std::array<ColumnSpec, summarycol::Count> SummaryColumns{{
    {u"序号", 35, HAlign::General, false},
    {u"定额编号", 70, HAlign::Center, false},
    {u"项目名称", 250, HAlign::Left, true},
    {u"单位", 50, HAlign::Center, false},
    {u"汇总公式", 0, HAlign::Left, true},
    {u"工程量", 80, HAlign::Right, false},
    {u"备注", 90, HAlign::Left, false},
}};

// The comparison layout is sized as seven columns by literal, one per caption written by
// writeComparisonSheet.
constexpr std::array<ColumnSpec, 7> ComparisonColumns{{
    {u"序号", 35, HAlign::General, false},
    {u"定额编号", 70, HAlign::Center, false},
    {u"项目名称", 250, HAlign::Left, true},
    {u"单位", 50, HAlign::Center, false},
    {u"原工程量", 80, HAlign::Right, false},
    {u"现工程量", 80, HAlign::Right, false},
    {u"差值", 80, HAlign::Right, false},
}};

// The column count follows the table's size, so DetailColumns gives eleven columns. A column gets
// the alignment bit of setMask from a non-General alignment or from wrapping, because wrapping is
// counted under alignment. A General, non-wrapping column gets a style with no mask bits. Each
// style is interned and the returned id is set on its column.
void applyColumns(Sheet& sheet, std::span<const ColumnSpec> specs,
                  std::initializer_list<int> wrapped) {
    sheet.setColumnCount(int(specs.size()));
    for (int c = 0; c < int(specs.size()); ++c) {
        const ColumnSpec& spec = specs[size_t(c)];
        sheet.setText(c, 0, QString::fromUtf16(spec.caption));
        sheet.setColumnWidth(c, spec.width);
        CellStyle style;
        if (spec.align != HAlign::General) {
            style.hAlign = spec.align;
            style.setMask |= setmask::Alignment;
        }
        bool wraps = false;
        // Linear search of the wrapped list. Indexes beyond the table are never matched.
        for (int w : wrapped)
            wraps = wraps || w == c;
        if (wraps) {
            style.options |= cellopt::WrapText;
            style.setMask |= setmask::Alignment;
        }
        sheet.setColumnStyle(c, sheet.internStyle(style));
    }
}

void resetRows(Sheet& sheet, int rows) {
    sheet.clear();
    // At least one row always remains for the captions, so rows of 0 or less give the caption row
    // alone.
    sheet.setRowCount(std::max(rows, 1));
    sheet.setFixedRows(1);
    sheet.setFixedColumns(1);
    // One fixed and frozen row and column: the caption row and the number column.
    sheet.setFrozen(1, 1);
    sheet.setSelection({});
}

// After the columns exist, so that the cursor lands on the first data cell.
void placeCursor(Sheet& sheet) { sheet.setCurrentCell(1, std::min(1, sheet.rowCount() - 1)); }

} // namespace

void applyDetailColumns(Sheet& sheet) {
    // The caption of a column is a data write of row 0: no notification.
    applyColumns(sheet, DetailColumns, {2, 3, 5, 6, 10});
    // Only the formula column gets text-box editing and rich text. The reverse-lookup sheet, which
    // shares the captions, does not.
    sheet.setColumnDefaultKind(detailcol::Formula, cellkind::TextBox);
    sheet.setColumnRich(detailcol::Formula, true);
}

void setupDetailSheet(Sheet& sheet, int rows) {
    // The guard lives to the end of the function, so it spans the reset, the columns and the
    // cursor alike.
    BulkUpdate bulk(sheet);
    resetRows(sheet, rows);
    applyDetailColumns(sheet);
    placeCursor(sheet);
}

void setupSummarySheet(Sheet& sheet, int rows) {
    BulkUpdate bulk(sheet);
    resetRows(sheet, rows);
    // Name (2) and the hidden formula (4) wrap. Remark wrapping is added separately by
    // wrapSummaryRemarks.
    applyColumns(sheet, SummaryColumns, {2, 4});
    sheet.setColumnHidden(summarycol::Formula, true);
    placeCursor(sheet);
}

void setupReverseLookupSheet(Sheet& sheet, int rows) {
    BulkUpdate bulk(sheet);
    resetRows(sheet, rows);
    // Detail captions and widths, but only location and formula wrap, with no text-box kind or
    // rich text.
    applyColumns(sheet, DetailColumns, {2, 5});
    placeCursor(sheet);
}

void setupComparisonSheet(Sheet& sheet, int rows) {
    BulkUpdate bulk(sheet);
    resetRows(sheet, rows);
    // Only 项目名称 wraps in the comparison layout.
    applyColumns(sheet, ComparisonColumns, {2});
    placeCursor(sheet);
}

void applySheetLook(Sheet& sheet, const SheetLook& look) {
    sheet.setFont(FontSpec::fromPoints(look.fontName, look.fontSize));
    sheet.setDefaultRowHeight(look.rowHeight);
}

bool wrapSummaryRemarks(Sheet& s) {
    // A sheet with no 备注 column is left alone and reports no change.
    if (s.columnCount() <= summarycol::Remark)
        return false;
    BulkUpdate bulk(s);
    bool changed = false;
    // The column style is copied, given wrapping and re-interned only when it does not wrap yet.
    CellStyle style = s.style(s.columnStyle(summarycol::Remark));
    if (!style.wraps()) {
        style.options |= cellopt::WrapText;
        style.setMask |= setmask::Alignment;
        s.setColumnStyle(summarycol::Remark, s.internStyle(style));
        changed = true;
    }
    // Cells with a style of their own (read from a file) wrap as well.
    for (int r = s.fixedRows(); r < s.rowCount(); ++r) {
        const StyleId id = s.cellStyleId(summarycol::Remark, r);
        // Id 0 means the cell follows the column style, which wraps by now. Cells whose shown
        // style already wraps are skipped as well, so a second call changes nothing and returns
        // false.
        if (id == 0 || shownStyle(s, summarycol::Remark, r).wraps())
            continue;
        CellStyle own = s.style(id);
        own.options |= cellopt::WrapText;
        if (own.setMask != 0) // a style without a mask counts whole
            own.setMask |= setmask::Alignment;
        s.setCellStyle(summarycol::Remark, r, own);
        changed = true;
    }
    // True when the column style or any cell style was changed.
    return changed;
}

} // namespace quantor
