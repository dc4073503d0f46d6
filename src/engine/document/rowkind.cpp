/*
 * Classifies a row by the exact text of its mark, and turns the kind into background colours for
 * the detail, summary and print staging sheets. Also holds the rule for which detail cells may be
 * edited.
 */
#include "engine/document/rowkind.h"

#include "engine/document/columns.h"

namespace quantor {

RowKind rowKindOf(QStringView mark) {
    // The longest mark, "***", is three code units, so longer or empty texts are items without any
    // comparison.
    if (mark.size() > 3 || mark.isEmpty())
        return RowKind::Item;
    if (mark == QStringView(marks::Chapter))
        return RowKind::Chapter;
    if (mark == QStringView(marks::Section))
        return RowKind::Section;
    if (mark == QStringView(marks::Subsection))
        return RowKind::Subsection;
    if (mark == QStringView(marks::Sub))
        return RowKind::Sub;
    if (mark == QStringView(marks::Aside))
        return RowKind::Aside;
    return RowKind::Item;
}

Colour detailBackground(Colour stored, int col, QStringView mark, QStringView location,
                        const ColourSettings& colours) {
    // Column 0, the number column, always keeps its stored colour.
    if (col < 1)
        return stored;
    Colour c = stored;
    switch (rowKindOf(mark)) {
    case RowKind::Chapter: c = colours.chapter; break;
    case RowKind::Section: c = colours.j2; break;
    case RowKind::Subsection: c = colours.j3; break;
    case RowKind::Sub: c = colours.sub; break;
    default: break;
    }
    // The location test runs after the mark switch, so a SUJ row gets the sub colour even when its
    // mark is a heading mark.
    if (isSujLocation(location))
        c = colours.sub;
    return c;
}

Colour summaryBackground(Colour stored, int col, QStringView code, const ColourSettings& colours) {
    if (col >= 1 && code == QStringView(marks::Chapter))
        return colours.chapter;
    return stored;
}

Colour printBackground(Colour stored, int col, QStringView mark, bool printColour,
                       const ColourSettings& colours) {
    // With print colour off, every cell is painted the window colour, whatever its stored colour.
    if (!printColour)
        return colours::Window;
    // Columns 小计 to 变量 (7 to 9) lose their stored colour. The marks then override every column,
    // column 0 included, unlike the detail rule. Subsection and aside rows get no colour of their
    // own here.
    Colour c = (col >= detailcol::Subtotal && col <= detailcol::Variable) ? colours::Window : stored;
    switch (rowKindOf(mark)) {
    case RowKind::Chapter: c = colours.chapter; break;
    case RowKind::Section: c = colours::InfoBackground; break;
    case RowKind::Sub: c = colours.sub; break;
    default: break;
    }
    return c;
}

bool detailMayEdit(int col, int row) {
    // Row 0 and column 0 are the fixed caption cells. Columns 7 and 8 hold calculated results.
    return row >= 1 && col >= 1 && col != detailcol::Subtotal && col != detailcol::Quantity;
}

} // namespace quantor
