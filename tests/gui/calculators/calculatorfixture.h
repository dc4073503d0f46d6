#pragma once

#include "gui/calculators/activesheets.h"

#include "tests/gui/editing/gridfixture.h"

// The live detail grid of GridFixture as the active document's, with a
// second grid standing for the summary page.
class CalculatorFixture : public GridFixture {
protected:
    bool summaryShown = false;
    bool documentOpen = true;
    quantor::SheetGrid summaryGrid;

    quantor::ActiveSheetsSource source() {
        return [this] {
            if (!documentOpen)
                return quantor::ActiveSheets{};
            return quantor::ActiveSheets{&grid, &history, summaryShown ? &summaryGrid : &grid};
        };
    }
};
