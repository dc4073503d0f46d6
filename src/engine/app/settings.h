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
    QString documentFolder; // FilePath; empty: ProgramFolder::documents()
    bool createBackups = true; // CreateBak
    int backupGenerations = 20; // BakGenerations: dated generations kept of each document
    int backupDays = 30;        // BakDays: and for how long; 0 for ever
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
    bool exportNumbers = false; // ExportNumbers: 导出到Excel writes the results as numbers
    // Section Color.
    ColourSettings colours;
    // Section Skin.
    int visualStyle = 0; // Style
    // Section Web: the addresses the help menu and the update check use.
    // Empty VersionPage means no update check.
    QString versionPage = QStringLiteral("https://hemu.example.com/Downloads/Quantor/VerSion.html");
    QString downloadPage = QStringLiteral("https://hemu.example.com/Downloads/Quantor/");
    QString homePage = QStringLiteral("https://hemu.example.com/");
    QString consultationPage = QStringLiteral("https://hemu.example.com/contact/");

    SheetLook sheetLook() const { return {fontName, fontSize, rowHeight}; }

    // Absent keys and unreadable values give the defaults above.
    static Settings read(const ProfileFile& file);
    // What the options dialog writes: every System key but StayOnTop, and
    // every Color key.
    void writeOptions(ProfileFile& file) const;
    // One key of the table, by section and name (any letter case); false
    // when the table has no such key.
    bool writeKey(ProfileFile& file, const QString& section, const QString& name) const;

    // The file at `path`: absent means all defaults, quietly. A file that
    // exists but cannot be read, or is too large to be a settings file,
    // gives the defaults too, and `problem` says why.
    static Settings load(const QString& path, QString* problem = nullptr);

    // The record in memory after the options dialog wrote `edited`: the keys
    // that take effect at once come from `edited`; AutoSave, Time, ShowHint,
    // FilePath, J2Color and J3Color keep their values until the next start.
    void takeOptions(const Settings& edited);
};

// Larger files are not read: no settings file comes near it.
inline constexpr qint64 SettingsFileLimit = 1 << 20;

inline const QString SettingsFileName = QStringLiteral("Quantor.Config");

} // namespace quantor
