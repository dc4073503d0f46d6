#pragma once

#include "engine/sheet/colour.h"
#include "engine/document/sheetsetup.h"

#include <QString>

namespace quantor {

class ProfileFile;

// The values of "Quantor.Config", read once at start-up. Every other part of
// the program reads settings from here, never from the file.
struct Settings {
    // Section System.
    bool autoSave = false;
    int autoSaveMinutes = 10; // "Time"
    bool showHint = false;
    QString fontName = QStringLiteral("宋体");
    int fontSize = 10;
    int rowHeight = 19;
    QString filePath; // empty: the program folder
    bool createBak = true;
    bool realTimeCalc = true;
    bool autoMulSign = false;
    bool autoDivSign = false;
    bool errorInduct = true;
    int moveCursor = 0; // 0 default, 1 down, 2 right, 3 up, 4 left
    bool serverNewVer = true;
    bool realUpdateSum = false;
    bool cellAutoComplete = true;
    bool multiply = false;
    bool debh = false;
    bool printColor = false;
    bool printSub = false;
    bool printFbSpan = true;
    bool stayOnTop = false;
    // Section Color.
    ColourSettings colours;
    // Section Skin.
    int skinStyle = 0;

    SheetLook sheetLook() const { return {fontName, fontSize, rowHeight}; }

    // Absent keys and unreadable values give the defaults above.
    static Settings read(const ProfileFile& file);
    // Every System key but StayOnTop, and every Color key.
    void writeOptions(ProfileFile& file) const;
};

inline const QString SettingsFileName = QStringLiteral("Quantor.Config");

} // namespace quantor
