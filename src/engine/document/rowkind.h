#pragma once

#include "engine/sheet/colour.h"

#include <QStringView>

namespace quantor {

// Row marks of detail column 1, compared as whole texts (no trimming).
namespace marks {
inline constexpr char16_t Chapter[] = u"*";
inline constexpr char16_t Section[] = u"**";
inline constexpr char16_t Subsection[] = u"***";
inline constexpr char16_t Sub[] = u"∑";
inline constexpr char16_t Aside[] = u"&";
} // namespace marks

enum class RowKind { Item, Chapter, Section, Subsection, Sub, Aside };

// A row's kind is never stored: it is read from its mark whenever needed.
RowKind rowKindOf(QStringView mark);
inline bool isHeading(RowKind k) {
    return k == RowKind::Chapter || k == RowKind::Section || k == RowKind::Subsection;
}
// A SUJ row is told by "∑" in column 2, not by its mark.
inline bool isSujLocation(QStringView location) { return location == QStringView(marks::Sub); }

// Paint-time background of a detail cell (columns from 1 on): the stored
// colour, overridden by the row mark, and by a SUJ row above all.
Colour detailBackground(Colour stored, int col, QStringView mark, QStringView location,
                        const ColourSettings& colours);
// Summary sheet: a line whose column 1 is "*" is painted Chapter from column 1 on.
Colour summaryBackground(Colour stored, int col, QStringView code, const ColourSettings& colours);
// Print staging sheet: only with the print-colour setting on do the marks count.
Colour printBackground(Colour stored, int col, QStringView mark, bool printColour,
                       const ColourSettings& colours);

// Detail sheet: no editor on fixed cells, on 小计 or on 工程量.
bool detailMayEdit(int col, int row);

// Growth of the detail sheet: the number of rows to append after a cell of
// `row` changed, and after a formula was evaluated with `currentRow` current.
inline int growthAfterCellChange(int rowCount, int row) { return rowCount - row <= 40 ? 30 : 0; }
inline int growthAfterEvaluation(int rowCount, int currentRow) {
    return rowCount - currentRow <= 30 ? 30 : 0;
}

} // namespace quantor
