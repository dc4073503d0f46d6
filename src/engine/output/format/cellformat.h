#pragma once

#include "engine/sheet/cellstyle.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace quantor {

class Sheet;
class SheetHistory;

// The choices of the cell-format dialog "设置单元格格式", as it opens.
struct CellFormatChoice {
    QString fontName = QStringLiteral("宋体");
    int fontSize = 9;
    quint8 styleBits = 0;
    Colour fontColour = rgbColour(0, 0, 0);
    std::optional<HAlign> hAlign; // none: "默认", left as it is
    std::optional<VAlign> vAlign;
    Colour background = rgbColour(255, 255, 255);
    bool wrap = false;
    bool locked = false;
};

// Formatting of a sheet's selection and of its rows and columns. Every call
// is one step of the sheet's history (undo puts the formats back); the
// texts are never touched, except the caption cell of setColumnCaption,
// which is written as typed.
namespace cellformat {

// What besides the cells a change of the whole columns or rows reaches:
// the font name and the horizontal alignment are also set on the styles of
// selected whole columns and rows, the font name also on the default style
// when the whole sheet is selected.
enum class Reach { Cells, FontName, HAlignment };

// Runs `op` on the style of every cell of every selected range.
void applyToSelection(SheetHistory& history, const std::function<void(CellStyle&)>& op,
                      Reach reach = Reach::Cells);
// "确定" of the cell-format dialog: font, alignments, background, wrapping
// (rows refitted to their content) and locking, in that order.
void applyChoice(SheetHistory& history, const CellFormatChoice& choice);

// A font size as the toolbar's box or the dialog's list gives it: the
// number, or `fallback` when the text is not one.
int sizeFromText(const QString& text, int fallback);

// "设置行高": the rows of the selection take the height given in pixels, 19
// when the text is not a whole number; an empty text or exactly "19"
// changes nothing. False when nothing was changed.
bool setRowHeights(SheetHistory& history, const QString& text);

// "设置列标题": only columns 1, 2, 3 and 6 of the detail sheet, and only a
// text that is not blank. False when nothing was written.
bool isCaptionColumn(int col);
bool setColumnCaption(SheetHistory& history, int col, const QString& text);

// "列配置": column c + 1 shown when visible[c] is true. Hidden columns are
// neither drawn nor printed.
void setColumnsVisible(SheetHistory& history, const std::vector<bool>& visible);
// Whether column `col` counts as shown: visible and wider than 0.
bool isColumnShown(const Sheet& sheet, int col);

// "显示比例": 4 % or less is ignored by the sheets.
void setZoom(Sheet& sheet, int percent);

} // namespace cellformat

} // namespace quantor
