#pragma once

#include "engine/sheet/colour.h"

namespace quantor {

// The settings the calculation reads, copied from the settings record.
struct CalcSettings {
    bool realTimeCalc = true;   // RealTimeCalc: dependants follow an edit
    bool openDiagnosisOnError = true;    // ErrorInduct: a failed edit asks for the diagnosis
    bool rebuildSummaryOnShow = false; // RealUpdateSUM: summary rebuilt when its page is shown
    ColourSettings colours;
};

} // namespace quantor
