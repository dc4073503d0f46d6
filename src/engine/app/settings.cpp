#include "engine/app/settings.h"

#include "engine/app/profilefile.h"

namespace quantor {

namespace {

const QString System = QStringLiteral("System");
const QString Color = QStringLiteral("Color");
const QString Skin = QStringLiteral("Skin");

// A flag is on only when its value is 1.
bool flagOn(const ProfileFile& f, const QString& key, bool fallback) {
    if (!f.contains(System, key))
        return fallback;
    return f.value(System, key) == u"1";
}

Colour colourOf(const ProfileFile& f, const QString& key, Colour fallback) {
    return parseColour(f.value(Color, key)).value_or(fallback);
}

QString flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

} // namespace

Settings Settings::read(const ProfileFile& f) {
    Settings s;
    s.autoSave = flagOn(f, QStringLiteral("AutoSave"), s.autoSave);
    s.autoSaveMinutes = f.intValue(System, QStringLiteral("Time"), s.autoSaveMinutes);
    s.showHint = flagOn(f, QStringLiteral("ShowHint"), s.showHint);
    if (f.contains(System, QStringLiteral("Font")))
        s.fontName = f.value(System, QStringLiteral("Font"));
    s.fontSize = f.intValue(System, QStringLiteral("Size"), s.fontSize);
    s.rowHeight = f.intValue(System, QStringLiteral("RowHeight"), s.rowHeight);
    s.filePath = f.value(System, QStringLiteral("FilePath"));
    s.createBak = flagOn(f, QStringLiteral("CreateBak"), s.createBak);
    s.realTimeCalc = flagOn(f, QStringLiteral("RealTimeCalc"), s.realTimeCalc);
    s.autoMulSign = flagOn(f, QStringLiteral("AutoMulSign"), s.autoMulSign);
    s.autoDivSign = flagOn(f, QStringLiteral("AutoDivSign"), s.autoDivSign);
    s.errorInduct = flagOn(f, QStringLiteral("ErrorInduct"), s.errorInduct);
    s.moveCursor = f.intValue(System, QStringLiteral("MoveCursor"), 0);
    if (s.moveCursor < 0 || s.moveCursor > 4)
        s.moveCursor = 0;
    s.serverNewVer = flagOn(f, QStringLiteral("ServerNewVer"), s.serverNewVer);
    s.realUpdateSum = flagOn(f, QStringLiteral("RealUpdateSUM"), s.realUpdateSum);
    // The one flag that is off only when its value is 0.
    s.cellAutoComplete = f.value(System, QStringLiteral("CellAutoComplete")) != u"0";
    s.multiply = flagOn(f, QStringLiteral("Multiply"), s.multiply);
    s.debh = flagOn(f, QStringLiteral("Debh"), s.debh);
    s.printColor = flagOn(f, QStringLiteral("PrintColor"), s.printColor);
    s.printSub = flagOn(f, QStringLiteral("PrintSUB"), s.printSub);
    s.printFbSpan = flagOn(f, QStringLiteral("PrintFBSpan"), s.printFbSpan);
    s.stayOnTop = flagOn(f, QStringLiteral("StayOnTop"), s.stayOnTop);

    ColourSettings& c = s.colours;
    c.variable = colourOf(f, QStringLiteral("Variable"), c.variable);
    c.amount = colourOf(f, QStringLiteral("Amount"), c.amount);
    c.chapter = colourOf(f, QStringLiteral("Chapter"), c.chapter);
    c.sub = colourOf(f, QStringLiteral("SUB"), c.sub);
    c.j2 = colourOf(f, QStringLiteral("J2Color"), c.j2);
    c.j3 = colourOf(f, QStringLiteral("J3Color"), c.j3);
    c.explan = colourOf(f, QStringLiteral("ExplanColor"), c.explan);

    s.skinStyle = f.intValue(Skin, QStringLiteral("Style"), 0);
    return s;
}

void Settings::writeOptions(ProfileFile& f) const {
    f.setValue(System, QStringLiteral("AutoSave"), flag(autoSave));
    f.setIntValue(System, QStringLiteral("Time"), autoSaveMinutes);
    f.setValue(System, QStringLiteral("ShowHint"), flag(showHint));
    f.setValue(System, QStringLiteral("Font"), fontName);
    f.setIntValue(System, QStringLiteral("Size"), fontSize);
    f.setIntValue(System, QStringLiteral("RowHeight"), rowHeight);
    f.setValue(System, QStringLiteral("FilePath"), filePath);
    f.setValue(System, QStringLiteral("CreateBak"), flag(createBak));
    f.setValue(System, QStringLiteral("RealTimeCalc"), flag(realTimeCalc));
    f.setValue(System, QStringLiteral("AutoMulSign"), flag(autoMulSign));
    f.setValue(System, QStringLiteral("AutoDivSign"), flag(autoDivSign));
    f.setValue(System, QStringLiteral("ErrorInduct"), flag(errorInduct));
    f.setIntValue(System, QStringLiteral("MoveCursor"), moveCursor);
    f.setValue(System, QStringLiteral("ServerNewVer"), flag(serverNewVer));
    f.setValue(System, QStringLiteral("RealUpdateSUM"), flag(realUpdateSum));
    f.setValue(System, QStringLiteral("CellAutoComplete"), flag(cellAutoComplete));
    f.setValue(System, QStringLiteral("Multiply"), flag(multiply));
    f.setValue(System, QStringLiteral("Debh"), flag(debh));
    f.setValue(System, QStringLiteral("PrintColor"), flag(printColor));
    f.setValue(System, QStringLiteral("PrintSUB"), flag(printSub));
    f.setValue(System, QStringLiteral("PrintFBSpan"), flag(printFbSpan));

    f.setValue(Color, QStringLiteral("Variable"), formatColour(colours.variable));
    f.setValue(Color, QStringLiteral("Amount"), formatColour(colours.amount));
    f.setValue(Color, QStringLiteral("Chapter"), formatColour(colours.chapter));
    f.setValue(Color, QStringLiteral("SUB"), formatColour(colours.sub));
    f.setValue(Color, QStringLiteral("J2Color"), formatColour(colours.j2));
    f.setValue(Color, QStringLiteral("J3Color"), formatColour(colours.j3));
    f.setValue(Color, QStringLiteral("ExplanColor"), formatColour(colours.explan));
}

} // namespace quantor
