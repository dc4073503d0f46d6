#pragma once

#include "engine/sheet/cellstyle.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace quantor {

class Sheet;
class SheetHistory;

// How a cell looks, as the cell-format dialog "设置单元格格式" opens on it:
// its shown font (named, with a size in points), colours, alignments,
// wrapping and locking.
struct CellLook {
    QString fontName;
    int fontSize = 0;
    quint8 styleBits = 0;
    Colour fontColour = colours::WindowText;
    HAlign hAlign = HAlign::General;
    VAlign vAlign = VAlign::Center;
    Colour background = colours::None;
    bool wrap = false;
    bool locked = false;
};

// What the user changed in the cell-format dialog. Only these are applied:
// every selected cell keeps each property the dialog left alone, so that
// confirming an unchanged dialog changes nothing.
struct CellFormatChoice {
    std::optional<QString> fontName;
    std::optional<int> fontSize; // points
    quint8 styleBits = 0;        // the values of the bits in styleChosen
    quint8 styleChosen = 0;      // the style bits set or cleared on purpose
    std::optional<Colour> fontColour;
    std::optional<HAlign> hAlign;
    std::optional<VAlign> vAlign;
    std::optional<Colour> background;
    std::optional<bool> wrap;
    std::optional<bool> locked;

    bool changesFont() const { return fontName || fontSize || styleChosen || fontColour; }
    bool changesAnything() const {
        return changesFont() || hAlign || vAlign || background || wrap || locked;
    }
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

// Runs `op` on the style of every cell of every selected range (and, by
// `reach`, of whole columns, rows and the sheet). `parts` names the
// set-mask parts `op` changes: a cell's style reaches `op` with those parts
// as the cell shows them (ownStyleToSet), so whatever `op` leaves alone
// keeps its look, and the parts then count as the cell's own.
void applyToSelection(SheetHistory& history, quint8 parts, const std::function<void(CellStyle&)>& op,
                      Reach reach = Reach::Cells);

// The 格式 toolbar: each sets one property of the selection as one step.
// The font name also reaches whole columns, rows and the sheet, the
// horizontal alignment whole columns and rows.
void setFontName(SheetHistory& history, const QString& name);
void setFontSize(SheetHistory& history, int points); // 0: the sheet's size
// Bold, italic and underline as `bits` has them; strike-out cleared.
void setFontStyle(SheetHistory& history, quint8 bits);
void setFontColour(SheetHistory& history, Colour colour);
void setHorizontalAlignment(SheetHistory& history, HAlign align);
void setBackground(SheetHistory& history, Colour colour);

// The look the cell-format dialog opens on: the cell at (col, row), or the
// sheet's default look when there is no such cell.
CellLook lookOf(const Sheet& sheet, int col, int row);
// "确定" of the cell-format dialog: what was chosen of font, alignments,
// background, wrapping (rows refitted to their content) and locking. An
// unchanged choice is no step.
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
