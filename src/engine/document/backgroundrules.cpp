/*
 * Builds the paint-time background rules for the detail, summary and print staging sheets. Each
 * rule is a lambda that captures references rather than copies, so each call reads the row's marks
 * from the sheet and passes them, with the stored colour, to the row-kind colouring functions.
 */
#include "engine/document/backgroundrules.h"

#include "engine/document/columns.h"
#include "engine/document/rowkind.h"
#include "engine/sheet/sheet.h"

namespace quantor {

BackgroundRule detailBackgroundRule(const Sheet& sheet, const ColourSettings& colours) {
    return [&sheet, &colours](int col, int row, Colour stored) {
        // The detail rule reads both the code and the location of the row, because a SUJ row is
        // told by its location and not by its mark.
        return detailBackground(stored, col, sheet.text(detailcol::Code, row),
                                sheet.text(detailcol::Location, row), colours);
    };
}

BackgroundRule summaryBackgroundRule(const Sheet& sheet, const ColourSettings& colours) {
    return [&sheet, &colours](int col, int row, Colour stored) {
        return summaryBackground(stored, col, sheet.text(summarycol::Code, row), colours);
    };
}

BackgroundRule printBackgroundRule(const Sheet& sheet, const bool& printColour,
                                   const ColourSettings& colours) {
    return [&sheet, &printColour, &colours](int col, int row, Colour stored) {
        return printBackground(stored, col, sheet.text(detailcol::Code, row), printColour, colours);
    };
}

} // namespace quantor
