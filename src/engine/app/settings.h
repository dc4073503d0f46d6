#pragma once

#include "engine/document/sheetsetup.h"
#include "engine/sheet/colour.h"
#include "engine/sheet/cursormove.h"

#include <QString>

namespace quantor {

class ProfileFile;

// The values of "Quantor.Config", read once at start-up. Every other part of
// the program reads settings from here, never from the file. The keys they
// are stored under are listed once, in settings.cpp, for reading and writing.
struct Settings {
    // Section System.
    bool autoSave = false;
    int autoSaveMinutes = 10;      // Time
    bool askBeforeAutoSave = false; // ShowHint
    QString fontName = QStringLiteral("宋体");
    int fontSize = 10;
    int rowHeight = 19;
    QString documentFolder; // FilePath; empty: the program folder
    bool createBackups = true; // CreateBak
    bool realTimeCalc = true;  // dependants follow an edit
    bool typeStarAsTimes = false;   // AutoMulSign: "*" typed in a formula shows as "×"
    bool typeSlashAsDivide = false; // AutoDivSign: "/" shows as "÷"
    bool openDiagnosisOnError = true; // ErrorInduct
    CursorMove enterMove = CursorMove::Default; // MoveCursor
    bool checkForUpdates = true;      // ServerNewVer
    bool rebuildSummaryOnShow = false; // RealUpdateSUM
    bool cellAutoComplete = true;
    bool printSignsAsTimesDivide = false; // Multiply
    bool printCodedItemsOnly = false;     // Debh
    bool printBackgrounds = false;        // PrintColor
    bool printSubtotalRowsOnly = false;   // PrintSUB
    bool mergeHeadingRowsInPrint = true;  // PrintFBSpan
    bool stayOnTop = false;
    // Section Color.
    ColourSettings colours;
    // Section Skin.
    int visualStyle = 0; // Style

    SheetLook sheetLook() const { return {fontName, fontSize, rowHeight}; }

    // Absent keys and unreadable values give the defaults above.
    static Settings read(const ProfileFile& file);
    // What the options dialog writes: every System key but StayOnTop, and
    // every Color key.
    void writeOptions(ProfileFile& file) const;
};

inline const QString SettingsFileName = QStringLiteral("Quantor.Config");

} // namespace quantor
