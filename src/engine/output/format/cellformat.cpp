/*
 * Changes the formats of a sheet's selection, rows and columns, each change as one step of the
 * SheetHistory. Selection edits go through changeSelection, which clips the selected ranges to the
 * sheet and finds the rows they span. It then runs the edit inside history.changeFormat over those
 * rows and repaints them. The toolbar setters pass applyToSelection a set-mask part and a lambda
 * that edits a CellStyle; applyChoice applies the dialog's choice field by field over the same
 * ranges. Row heights, captions and column visibility also go through the history, zoom straight
 * to the sheet, and lookOf reads a cell's shown style back for the dialog.
 */
#include "engine/output/format/cellformat.h"

#include "engine/editing/sheethistory.h"
#include "engine/sheet/sheet.h"
#include "engine/sheet/shownstyle.h"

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
    // Each range is clipped to columns 0..columnCount-1 and rows 0..rowCount-1. A range left with
    // no cells, such as one lying wholly below the last row, is dropped, so the result can be
    // empty even when something was selected.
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

// The lowest top and the highest bottom over all ranges, e.g. ranges on rows 2–4 and 7–9 give {2,
// 9}. With no ranges it would give {INT_MAX, -1}, which both callers avoid by returning early on
// an empty list.
std::pair<int, int> rowSpan(const QList<CellRange>& ranges) {
    int first = INT_MAX, last = -1;
    for (const CellRange& r : ranges) {
        first = std::min(first, r.top);
        last = std::max(last, r.bottom);
    }
    return {first, last};
}

// A whole column's, row's or the sheet's style changed by `op`.
StyleId changed(Sheet& sheet, StyleId id, quint8 parts, const std::function<void(CellStyle&)>& op) {
    CellStyle s = sheet.style(id);
    op(s);
    // The edited parts are marked in setMask before interning, so the new column, row or default
    // style counts as setting them.
    s.setMask |= parts;
    return sheet.internStyle(s);
}

// Runs `change` over the selected ranges as one format step, then repaints.
template <typename Change> void changeSelection(SheetHistory& history, Change change) {
    Sheet& sheet = history.sheet();
    const QList<CellRange> ranges = selectedRanges(sheet);
    // With nothing selected inside the sheet, no history step is made and nothing is repainted.
    if (ranges.isEmpty())
        return;
    // Plain ints: the lambda below captures them (clang 14 cannot capture bindings).
    const std::pair<int, int> span = rowSpan(ranges);
    const int first = span.first, last = span.second;
    // The edit and the repaint run inside one changeFormat call over rows first..last, so every
    // selected range changes as a single step.
    history.changeFormat(first, last, [&] {
        change(sheet, ranges);
        sheet.repaintRows(first, last);
    });
}

} // namespace

void applyToSelection(SheetHistory& history, quint8 parts, const std::function<void(CellStyle&)>& op,
                      Reach reach) {
    changeSelection(history, [&](Sheet& sheet, const QList<CellRange>& ranges) {
        for (const CellRange& r : ranges) {
            for (int row = r.top; row <= r.bottom; ++row)
                for (int col = r.left; col <= r.right; ++col) {
                    // ownStyleToSet gives the cell's style with `parts` as the cell shows them, so
                    // comparing with it after `op` tells whether the look would change.
                    const CellStyle shown = ownStyleToSet(sheet, col, row, parts);
                    CellStyle s = shown;
                    op(s);
                    // A cell that would look the same keeps its style as it is.
                    if (s != shown)
                        sheet.setCellStyle(col, row, s);
                }
            // Reach::Cells stops after the cells; FontName and HAlignment go on to the column and
            // row styles.
            if (reach == Reach::Cells)
                continue;
            // A range counts as whole columns when it starts at or above row fixedRows() and ends
            // on the last row. With 1 fixed row and 100 rows, rows 1–99 qualify but rows 2–99 do
            // not; whole rows are judged the same way on columns.
            const bool wholeColumns = r.top <= sheet.fixedRows() && r.bottom >= sheet.rowCount() - 1;
            const bool wholeRows = r.left <= sheet.fixedColumns() && r.right >= sheet.columnCount() - 1;
            if (wholeColumns)
                for (int col = r.left; col <= r.right; ++col)
                    sheet.setColumnStyle(col, changed(sheet, sheet.columnStyle(col), parts, op));
            if (wholeRows)
                for (int row = r.top; row <= r.bottom; ++row)
                    sheet.setRowStyle(row, changed(sheet, sheet.rowStyle(row), parts, op));
            // Only the font name reaches the default style, and only when the range is whole
            // columns and whole rows at once.
            if (wholeColumns && wholeRows && reach == Reach::FontName)
                sheet.setDefaultStyle(changed(sheet, sheet.defaultStyle(), parts, op));
        }
    });
}

void setFontName(SheetHistory& history, const QString& name) {
    // Reach::FontName lets a whole-column, whole-row or whole-sheet selection carry the name into
    // those styles too.
    applyToSelection(history, setmask::Font, [&name](CellStyle& s) { s.font.name = name; }, Reach::FontName);
}

void setFontSize(SheetHistory& history, int points) {
    const int height = FontSpec::fromPoints(QString(), points).height;
    applyToSelection(history, setmask::Font, [height](CellStyle& s) { s.font.height = height; });
}

void setFontStyle(SheetHistory& history, quint8 bits) {
    // Bits of `bits` outside bold, italic and underline are masked away. Strike-out is always
    // cleared and any other font style bits of the cell are kept, so a cell in italic with
    // strike-out set to Bold ends up bold only.
    constexpr quint8 Buttons = fontstyle::Bold | fontstyle::Italic | fontstyle::Underline;
    const quint8 styleBits = bits & Buttons;
    applyToSelection(history, setmask::Font, [styleBits](CellStyle& s) {
        s.font.styleBits = quint8((s.font.styleBits & ~(Buttons | fontstyle::StrikeOut)) | styleBits);
    });
}

void setFontColour(SheetHistory& history, Colour colour) {
    applyToSelection(history, setmask::Font, [colour](CellStyle& s) { s.fontColour = colour; });
}

void setHorizontalAlignment(SheetHistory& history, HAlign align) {
    // Reach::HAlignment carries the alignment to whole columns and rows but never to the default
    // style.
    applyToSelection(history, setmask::Alignment, [align](CellStyle& s) { s.hAlign = align; },
                     Reach::HAlignment);
}

void setBackground(SheetHistory& history, Colour colour) {
    applyToSelection(history, setmask::Background, [colour](CellStyle& s) { s.background = colour; });
}

CellLook lookOf(const Sheet& sheet, int col, int row) {
    // Outside the sheet, the default style as stored is used instead of a shown style.
    const CellStyle s = sheet.isValid(col, row) ? shownStyle(sheet, col, row)
                                                : sheet.style(sheet.defaultStyle());
    // The font the style shows, whose size is then reported in points.
    const FontSpec font = shownFont(sheet, s);
    return {.fontName = font.name,
            .fontSize = font.points(),
            .styleBits = font.styleBits,
            .fontColour = s.fontColour,
            .hAlign = s.hAlign,
            .vAlign = s.vAlign,
            .background = s.background,
            .wrap = s.wraps(),
            .locked = (s.options & cellopt::Locked) != 0};
}

void applyChoice(SheetHistory& history, const CellFormatChoice& c) {
    // Each chosen field adds its set-mask part: wrapping counts under alignment and locking under
    // protection. A choice of only a background gives setmask::Background alone, and an empty
    // choice returns before any history step.
    const quint8 parts = quint8((c.changesFont() ? setmask::Font : 0) |
                                (c.hAlign || c.vAlign || c.wrap ? setmask::Alignment : 0) |
                                (c.background ? setmask::Background : 0) |
                                (c.locked ? setmask::Protection : 0));
    if (parts == 0)
        return;
    // Sets or clears one option bit and keeps the rest, e.g. clearing Locked from WrapText|Locked
    // leaves WrapText.
    const auto withOption = [](quint8 options, quint8 option, bool on) {
        return quint8(on ? options | option : options & ~option);
    };
    changeSelection(history, [&](Sheet& sheet, const QList<CellRange>& ranges) {
        for (const CellRange& r : ranges) {
            for (int row = r.top; row <= r.bottom; ++row) {
                for (int col = r.left; col <= r.right; ++col) {
                    const CellStyle shown = ownStyleToSet(sheet, col, row, parts);
                    CellStyle s = shown;
                    if (c.fontName)
                        s.font.name = *c.fontName;
                    if (c.fontSize)
                        s.font.height = FontSpec::fromPoints(QString(), *c.fontSize).height;
                    // Only the bits in styleChosen are replaced; with styleChosen 0 the style bits
                    // stay as they were.
                    s.font.styleBits = quint8((s.font.styleBits & ~c.styleChosen) | (c.styleBits & c.styleChosen));
                    if (c.fontColour)
                        s.fontColour = *c.fontColour;
                    if (c.hAlign)
                        s.hAlign = *c.hAlign;
                    if (c.vAlign)
                        s.vAlign = *c.vAlign;
                    if (c.background)
                        s.background = *c.background;
                    if (c.wrap)
                        s.options = withOption(s.options, cellopt::WrapText, *c.wrap);
                    if (c.locked)
                        s.options = withOption(s.options, cellopt::Locked, *c.locked);
                    if (s != shown)
                        sheet.setCellStyle(col, row, s);
                }
                // Each row is refitted after its cells, so a larger font or wrapping shows at
                // once; this runs even for rows where no cell changed.
                sheet.recomputeRowHeight(row);
            }
        }
    });
}

int sizeFromText(const QString& text, int fallback) {
    bool ok = false;
    // Surrounding spaces are ignored, while "12pt" or an empty text gives `fallback`.
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : fallback;
}

bool setRowHeights(SheetHistory& history, const QString& text) {
    // An empty text or exactly "19" returns false before the selection is read; any other text
    // that is not a whole number, e.g. "abc", sets 19.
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
    // Rows lying between two separate ranges are set too, e.g. ranges on rows 2–3 and 6–7 set
    // every row from 2 to 7.
    history.changeFormat(first, last, [&] {
        // From the selection's top row to its bottom row, as one block.
        for (int row = first; row <= last; ++row)
            sheet.setRowHeight(row, height, true);
    });
    return true;
}

bool isCaptionColumn(int col) { return col == 1 || col == 2 || col == 3 || col == 6; }

bool setColumnCaption(SheetHistory& history, int col, const QString& text) {
    // The column must also exist in the sheet. The caption goes into row 0 through history.write
    // rather than through changeFormat.
    if (!isCaptionColumn(col) || text.trimmed().isEmpty() || col >= history.sheet().columnCount())
        return false;
    history.write(col, 0, text);
    return true;
}

bool isColumnShown(const Sheet& sheet, int col) {
    // A column with a width of 0 or less counts as not shown even when it is not flagged hidden.
    return !sheet.isColumnHidden(col) && sheet.columnWidth(col) > 0;
}

void setColumnsVisible(SheetHistory& history, const std::vector<bool>& visible) {
    Sheet& sheet = history.sheet();
    history.changeFormat(0, -1, [&] {
        // visible[i] controls column i + 1, so column 0 is never touched. Entries past the last
        // column are ignored, e.g. 5 entries on a 4-column sheet set columns 1–3.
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
    // A percent of 4 or less leaves the zoom as it is.
    if (percent > 4)
        sheet.setZoom(percent);
}

} // namespace quantor::cellformat
