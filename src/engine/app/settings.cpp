/*
 * Reads and writes the Settings record through one table that ties each field to a section, a key
 * name and a Kind. read() walks the table, and readKey() parses each value into its field, keeping
 * the default for anything absent or unreadable; writeOptions() and writeKey() turn fields back
 * into text with keyText(). load() checks the file before parsing, and takeOptions() merges an
 * edited record into the running one.
 */
#include "engine/app/settings.h"

#include "engine/app/profilefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <variant>

namespace quantor {

namespace {

// How a key's text reads. A flag is on only when its value is 1; the one
// exception is on unless its value is 0.
enum class Kind { Flag, FlagUnlessZero, Integer, Text, Colour, Move };

// One row of the table. `field` is a member pointer whose alternative must match `kind`, or
// std::get throws std::bad_variant_access; Colour pointers point into ColourSettings and are
// applied to the record's colours.
struct Key {
    const char16_t* section;
    const char16_t* name;
    Kind kind;
    std::variant<bool Settings::*, int Settings::*, QString Settings::*, CursorMove Settings::*,
                 Colour ColourSettings::*>
        field;
    bool optionsDialog = true; // written when the options dialog is confirmed
};

// Every key of "Quantor.Config" but the shortcut keys, once.
const Key Keys[] = {
    {u"System", u"AutoSave", Kind::Flag, &Settings::autoSave},
    {u"System", u"Time", Kind::Integer, &Settings::autoSaveMinutes},
    {u"System", u"ShowHint", Kind::Flag, &Settings::askBeforeAutoSave},
    {u"System", u"Font", Kind::Text, &Settings::fontName},
    {u"System", u"Size", Kind::Integer, &Settings::fontSize},
    {u"System", u"RowHeight", Kind::Integer, &Settings::rowHeight},
    {u"System", u"FilePath", Kind::Text, &Settings::documentFolder},
    {u"System", u"CreateBak", Kind::Flag, &Settings::createBackups},
    {u"System", u"BakGenerations", Kind::Integer, &Settings::backupGenerations},
    {u"System", u"BakDays", Kind::Integer, &Settings::backupDays},
    {u"System", u"RealTimeCalc", Kind::Flag, &Settings::realTimeCalc},
    {u"System", u"AutoMulSign", Kind::Flag, &Settings::typeStarAsTimes},
    {u"System", u"AutoDivSign", Kind::Flag, &Settings::typeSlashAsDivide},
    {u"System", u"ErrorInduct", Kind::Flag, &Settings::openDiagnosisOnError},
    {u"System", u"MoveCursor", Kind::Move, &Settings::enterMove},
    {u"System", u"ServerNewVer", Kind::Flag, &Settings::checkForUpdates},
    {u"System", u"RealUpdateSUM", Kind::Flag, &Settings::rebuildSummaryOnShow},
    {u"System", u"CellAutoComplete", Kind::FlagUnlessZero, &Settings::cellAutoComplete},
    {u"System", u"Multiply", Kind::Flag, &Settings::printSignsAsTimesDivide},
    {u"System", u"Debh", Kind::Flag, &Settings::printCodedItemsOnly},
    {u"System", u"PrintColor", Kind::Flag, &Settings::printBackgrounds},
    {u"System", u"PrintSUB", Kind::Flag, &Settings::printSubtotalRowsOnly},
    {u"System", u"PrintFBSpan", Kind::Flag, &Settings::mergeHeadingRowsInPrint},
    {u"System", u"StayOnTop", Kind::Flag, &Settings::stayOnTop, false},
    {u"System", u"ExportNumbers", Kind::Flag, &Settings::exportNumbers, false},
    {u"Color", u"Variable", Kind::Colour, &ColourSettings::variable},
    {u"Color", u"Amount", Kind::Colour, &ColourSettings::amount},
    {u"Color", u"Chapter", Kind::Colour, &ColourSettings::chapter},
    {u"Color", u"SUB", Kind::Colour, &ColourSettings::sub},
    {u"Color", u"J2Color", Kind::Colour, &ColourSettings::j2},
    {u"Color", u"J3Color", Kind::Colour, &ColourSettings::j3},
    {u"Color", u"ExplanColor", Kind::Colour, &ColourSettings::explan},
    {u"Skin", u"Style", Kind::Integer, &Settings::visualStyle, false},
    {u"Web", u"VersionPage", Kind::Text, &Settings::versionPage, false},
    {u"Web", u"DownloadPage", Kind::Text, &Settings::downloadPage, false},
    {u"Web", u"HomePage", Kind::Text, &Settings::homePage, false},
    {u"Web", u"Consultation", Kind::Text, &Settings::consultationPage, false},
};

void readKey(const ProfileFile& f, const Key& k, Settings& s) {
    const QStringView section(k.section), name(k.name);
    QStringView found;
    if (!f.find(section, name, &found))
        return; // the default stays
    const QString value = found.toString();
    switch (k.kind) {
    // Only the exact text 1 turns a flag on; 2 or an empty value turns it off.
    case Kind::Flag: s.*std::get<bool Settings::*>(k.field) = value == u"1"; break;
    // Anything but 0, an empty value included, leaves it on.
    case Kind::FlagUnlessZero: s.*std::get<bool Settings::*>(k.field) = value != u"0"; break;
    case Kind::Integer: {
        int& field = s.*std::get<int Settings::*>(k.field);
        bool ok = false;
        const int n = value.toInt(&ok);
        // A value that is not a decimal integer keeps the current value, e.g. Size=abc leaves
        // fontSize at 10.
        field = ok ? n : field;
        break;
    }
    case Kind::Text: s.*std::get<QString Settings::*>(k.field) = value; break;
    case Kind::Colour: {
        Colour& field = s.colours.*std::get<Colour ColourSettings::*>(k.field);
        // An unparsable colour keeps the current colour.
        field = parseColour(value).value_or(field);
        break;
    }
    case Kind::Move: {
        bool ok = false;
        const int n = value.toInt(&ok);
        // Unlike Integer, an unreadable value does not keep the current move: it becomes
        // cursorMoveOf(0).
        s.*std::get<CursorMove Settings::*>(k.field) = cursorMoveOf(ok ? n : 0);
        break;
    }
    }
}

QString keyText(const Key& k, const Settings& s) {
    switch (k.kind) {
    case Kind::Flag:
    case Kind::FlagUnlessZero:
        // Both flag kinds are written as 1 or 0, which readKey reads back to the same value.
        return s.*std::get<bool Settings::*>(k.field) ? QStringLiteral("1") : QStringLiteral("0");
    case Kind::Integer: return QString::number(s.*std::get<int Settings::*>(k.field));
    case Kind::Text: return s.*std::get<QString Settings::*>(k.field);
    case Kind::Colour: return formatColour(s.colours.*std::get<Colour ColourSettings::*>(k.field));
    // The move is written as the integer of its enumerator.
    case Kind::Move: return QString::number(int(s.*std::get<CursorMove Settings::*>(k.field)));
    }
    // Reached only for a value outside the Kind enumerators.
    return QString();
}

} // namespace

Settings Settings::read(const ProfileFile& f) {
    Settings s;
    // Starts from the defaults and applies each row in table order; keys not in the table are not
    // read.
    for (const Key& k : Keys)
        readKey(f, k, s);
    return s;
}

void Settings::writeOptions(ProfileFile& f) const {
    // Skips the seven rows marked false: StayOnTop, ExportNumbers, Style and the four Web keys.
    for (const Key& k : Keys)
        if (k.optionsDialog)
            f.setValue(QStringView(k.section), QStringView(k.name), keyText(k, *this));
}

bool Settings::writeKey(ProfileFile& f, const QString& section, const QString& name) const {
    for (const Key& k : Keys)
        if (section.compare(QStringView(k.section), Qt::CaseInsensitive) == 0 &&
            name.compare(QStringView(k.name), Qt::CaseInsensitive) == 0) {
            // Written under the table's spelling of section and key, not the caller's; the first
            // matching row wins.
            f.setValue(QStringView(k.section), QStringView(k.name), keyText(k, *this));
            return true;
        }
    return false;
}

Settings Settings::load(const QString& path, QString* problem) {
    const QFileInfo info(path);
    // Absent: defaults, and `problem` is left as it was.
    if (!info.exists())
        return Settings();
    QString why;
    // Checked in order: not a plain file, larger than SettingsFileLimit (1 << 20, i.e. 1048576
    // bytes), then not openable; the first that holds gives the message.
    if (!info.isFile())
        why = QStringLiteral("设置文件“%1”不是文件，将使用默认设置。");
    else if (info.size() > SettingsFileLimit)
        why = QStringLiteral("设置文件“%1”过大，不是有效的设置文件，将使用默认设置。");
    else if (QFile f(path); !f.open(QIODevice::ReadOnly))
        why = QStringLiteral("无法读取设置文件“%1”，将使用默认设置。");
    if (!why.isEmpty()) {
        if (problem)
            *problem = why.arg(QDir::toNativeSeparators(path));
        return Settings();
    }
    return read(ProfileFile(path));
}

void Settings::takeOptions(const Settings& edited) {
    // A copy is taken first because the next line overwrites every field.
    const Settings kept = *this;
    *this = edited;
    // writeOptions() puts the dialog's values for these six in the file, but the running record
    // keeps its own.
    autoSave = kept.autoSave;
    autoSaveMinutes = kept.autoSaveMinutes;
    askBeforeAutoSave = kept.askBeforeAutoSave;
    documentFolder = kept.documentFolder;
    colours.j2 = kept.colours.j2;
    colours.j3 = kept.colours.j3;
    // Not on the dialog at all.
    stayOnTop = kept.stayOnTop;
    // ExportNumbers is not restored here, so it comes from `edited`.
    visualStyle = kept.visualStyle;
    versionPage = kept.versionPage;
    downloadPage = kept.downloadPage;
    homePage = kept.homePage;
    consultationPage = kept.consultationPage;
}

} // namespace quantor
