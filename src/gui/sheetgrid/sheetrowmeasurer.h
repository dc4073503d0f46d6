#pragma once

#include "engine/sheet/sheet.h"
#include "gui/sheetgrid/sheetfonts.h"

#include <QFont>

#include <array>
#include <QHash>

namespace quantor {

// `pixels` of the sheet at `zoom` percent, as the grid shows them.
int zoomedPixels(int pixels, int zoom);

// The height a row needs, measured as the grid paints it at the sheet's
// zoom (fonts do not scale in proportion, so a row fitted at 100 % may lose
// lines at 150 %): the tallest of its cells' text (wrapped at the width the
// grid gives it where the cell wraps, one line per line break otherwise),
// in the sheet's unzoomed pixels, never less than the sheet's default row
// height. Installed on a sheet by the grid that shows it; the sheet calls it
// from recomputeRowHeight. Hidden columns do not count.
class SheetRowMeasurer : public RowHeightMeasurer {
public:
    int rowHeight(const Sheet& sheet, int row) const override;
    // The width the grid gives the text of a column `columnWidth` wide at `zoom`.
    static int textWidth(int columnWidth, int zoom);

private:
    // What measuring needs of one kind of cell (its column, row style and own
    // style): a row of a large sheet then costs a hash lookup per cell, and
    // only texts that may not fit on one line are laid out.
    struct Kind {
        QFont font;
        bool wraps = false;
        int lineHeight = 0;   // one line, padding included
        qreal layoutLine = 0; // one line of a text laid out in several
        int maxCharWidth = 0; // no character of the font is wider
        int wideWidth = 0;    // a Chinese character
        std::array<quint8, 128> ascii{}; // advances of the ASCII characters
        // An upper bound of the text's width on one line, cheap to compute.
        int widthBound(const QString& text) const;
    };
    const Kind& kindOf(const Sheet& sheet, int col, int row) const;

    mutable SheetFonts m_fonts;
    mutable QHash<quint64, Kind> m_kinds;
    mutable const Sheet* m_kindsSheet = nullptr;
    mutable FontSpec m_kindsFont;
    mutable int m_kindsZoom = 100;
    mutable int m_kindsStyles = 0;
};

} // namespace quantor
