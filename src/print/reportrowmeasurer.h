#pragma once

#include "engine/sheet/sheet.h"
#include "print/mergeindex.h"
#include "print/reportfonts.h"

#include <memory>

namespace quantor {

// The height a printed row needs with the report's fonts: the tallest of its
// cells' texts (wrapped at the column's width where the cell wraps; merged
// cells at the width of their merge, covered cells not at all), padding
// included, never less than the sheet's default row height. The layout
// installs it on the staging sheet while it paginates.
class ReportRowMeasurer : public RowHeightMeasurer {
public:
    static constexpr int HorizontalPadding = 2, VerticalPadding = 1;

    int rowHeight(const Sheet& sheet, int row) const override;
    // What one cell's text needs at `width` pixels, padding included.
    int textHeight(const ReportFont& font, const QString& text, int width, bool wraps) const;

private:
    const MergeIndex& merges(const Sheet& sheet) const;

    mutable ReportFonts m_fonts;
    mutable std::unique_ptr<MergeIndex> m_merges;
    mutable const Sheet* m_mergesSheet = nullptr;
    mutable const CellRange* m_mergesData = nullptr;
    mutable qsizetype m_mergesSize = -1;
};

// The text a cell shows: line breaks of any kind as "\n".
QString printedText(const QString& text);


} // namespace quantor
