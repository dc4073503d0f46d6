#include "engine/output/format/cellformat.h"

#include "engine/editing/sheethistory.h"
#include "engine/sheet/sheet.h"

#include <algorithm>
#include <climits>

namespace quantor::cellformat {

namespace {

// The selected ranges clipped to the sheet; the current cell when none.
QList<CellRange> selectedRanges(const Sheet& sheet) {
    QList<CellRange> ranges = sheet.selection();
    if (ranges.isEmpty())
        ranges.append(sheet.selectionRect());
    QList<CellRange> clipped;
    for (CellRange r : ranges) {
        r.left = std::max(r.left, 0);
        r.top = std::max(r.top, 0);
        r.right = std::min(r.right, sheet.columnCount() - 1);
        r.bottom = std::min(r.bottom, sheet.rowCount() - 1);
        if (r.left <= r.right && r.top <= r.bottom)
            clipped.append(r);
    }
    return clipped;
}

std::pair<int, int> rowSpan(const QList<CellRange>& ranges) {
    int first = INT_MAX, last = -1;
    for (const CellRange& r : ranges) {
        first = std::min(first, r.top);
        last = std::max(last, r.bottom);
    }
    return {first, last};
}

StyleId changed(Sheet& sheet, StyleId id, const std::function<void(CellStyle&)>& op) {
    CellStyle s = sheet.style(id);
    op(s);
    return sheet.internStyle(s);
}

// Runs `change` over the selected ranges as one format step, then repaints.
template <typename Change> void changeSelection(SheetHistory& history, Change change) {
    Sheet& sheet = history.sheet();
    const QList<CellRange> ranges = selectedRanges(sheet);
    if (ranges.isEmpty())
        return;
    // Plain ints: the lambda below captures them (clang 14 cannot capture bindings).
    const std::pair<int, int> span = rowSpan(ranges);
    const int first = span.first, last = span.second;
    history.changeFormat(first, last, [&] {
        change(sheet, ranges);
        sheet.repaintRows(first, last);
    });
}

} // namespace

void applyToSelection(SheetHistory& history, const std::function<void(CellStyle&)>& op,
                      Reach reach) {
    changeSelection(history, [&](Sheet& sheet, const QList<CellRange>& ranges) {
        for (const CellRange& r : ranges) {
            for (int row = r.top; row <= r.bottom; ++row)
                for (int col = r.left; col <= r.right; ++col)
                    sheet.setCellStyle(col, row, changed(sheet, sheet.cellStyleId(col, row), op));
            if (reach == Reach::Cells)
                continue;
            const bool wholeColumns = r.top <= sheet.fixedRows() && r.bottom >= sheet.rowCount() - 1;
            const bool wholeRows = r.left <= sheet.fixedColumns() && r.right >= sheet.columnCount() - 1;
            if (wholeColumns)
                for (int col = r.left; col <= r.right; ++col)
                    sheet.setColumnStyle(col, changed(sheet, sheet.columnStyle(col), op));
            if (wholeRows)
                for (int row = r.top; row <= r.bottom; ++row)
                    sheet.setRowStyle(row, changed(sheet, sheet.rowStyle(row), op));
            if (wholeColumns && wholeRows && reach == Reach::FontName)
                sheet.setDefaultStyle(changed(sheet, sheet.defaultStyle(), op));
        }
    });
}

void applyChoice(SheetHistory& history, const CellFormatChoice& c) {
    changeSelection(history, [&](Sheet& sheet, const QList<CellRange>& ranges) {
        for (const CellRange& r : ranges) {
            for (int row = r.top; row <= r.bottom; ++row) {
                for (int col = r.left; col <= r.right; ++col) {
                    CellStyle s = sheet.cellStyle(col, row);
                    s.font = FontSpec::fromPoints(c.fontName, c.fontSize);
                    s.font.styleBits = c.styleBits;
                    s.fontColour = c.fontColour;
                    if (c.hAlign)
                        s.hAlign = *c.hAlign;
                    if (c.vAlign)
                        s.vAlign = *c.vAlign;
                    s.background = c.background;
                    s.options = quint8(c.wrap ? s.options | cellopt::WrapText
                                              : s.options & ~cellopt::WrapText);
                    s.options = quint8(c.locked ? s.options | cellopt::Locked
                                                : s.options & ~cellopt::Locked);
                    s.setMask |= setmask::Font | setmask::Alignment | setmask::Background |
                                 setmask::Protection;
                    sheet.setCellStyle(col, row, s);
                }
                sheet.recomputeRowHeight(row);
            }
        }
    });
}

int sizeFromText(const QString& text, int fallback) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : fallback;
}

bool setRowHeights(SheetHistory& history, const QString& text) {
    if (text.isEmpty() || text == u"19")
        return false;
    bool ok = false;
    int height = text.trimmed().toInt(&ok);
    if (!ok)
        height = 19;
    Sheet& sheet = history.sheet();
    const QList<CellRange> ranges = selectedRanges(sheet);
    if (ranges.isEmpty())
        return false;
    // Plain ints: the lambda below captures them (clang 14 cannot capture bindings).
    const std::pair<int, int> span = rowSpan(ranges);
    const int first = span.first, last = span.second;
    history.changeFormat(first, last, [&] {
        // From the selection's top row to its bottom row, as one block.
        for (int row = first; row <= last; ++row)
            sheet.setRowHeight(row, height, true);
    });
    return true;
}

bool isCaptionColumn(int col) { return col == 1 || col == 2 || col == 3 || col == 6; }

bool setColumnCaption(SheetHistory& history, int col, const QString& text) {
    if (!isCaptionColumn(col) || text.trimmed().isEmpty() || col >= history.sheet().columnCount())
        return false;
    history.write(col, 0, text);
    return true;
}

bool isColumnShown(const Sheet& sheet, int col) {
    return !sheet.isColumnHidden(col) && sheet.columnWidth(col) > 0;
}

void setColumnsVisible(SheetHistory& history, const std::vector<bool>& visible) {
    Sheet& sheet = history.sheet();
    history.changeFormat(0, -1, [&] {
        for (size_t i = 0; i < visible.size() && int(i) + 1 < sheet.columnCount(); ++i) {
            const int col = int(i) + 1;
            sheet.setColumnHidden(col, !visible[i]);
            // A column shown again that had no width gets the default one.
            if (visible[i] && sheet.columnWidth(col) <= 0)
                sheet.setColumnWidth(col, sheet.defaultColumnWidth());
        }
    });
}

void setZoom(Sheet& sheet, int percent) {
    if (percent > 4)
        sheet.setZoom(percent);
}

} // namespace quantor::cellformat
