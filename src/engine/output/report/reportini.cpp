#include "engine/output/report/reportini.h"

#include "engine/app/profilefile.h"
#include "engine/app/programfolder.h"

#include <algorithm>
#include <climits>

namespace quantor {

namespace {

constexpr const char16_t* PageInfo = u"PageInfo";
constexpr const char16_t* ReportFormat = u"ReportFormat";
constexpr const char16_t* ReportCaption = u"ReportCaption";

// One key of the file and the field it fills: a number, a flag (written 1
// or 0; read as on when 1, or when not 0 for `anyNonZero`) or a text.
struct Key {
    const char16_t* section;
    const char16_t* name;
    int ReportIni::*number = nullptr;
    bool ReportIni::*flag = nullptr;
    QString ReportIni::*text = nullptr;
    bool anyNonZero = false;
    int writtenAtLeast = INT_MIN;
};

// Every key of "Report.ini" once, in the order the dialog writes them.
const Key Keys[] = {
    {PageInfo, u"Up", &ReportIni::up},
    {PageInfo, u"Down", &ReportIni::down},
    {PageInfo, u"Left", &ReportIni::left},
    {PageInfo, u"Right", &ReportIni::right},
    {PageInfo, u"Header", &ReportIni::header},
    {PageInfo, u"Footer", &ReportIni::footer},
    {PageInfo, u"CenterHorzAlign", nullptr, &ReportIni::centerHorizontally},
    {PageInfo, u"CenterVertAlign", nullptr, &ReportIni::centerVertically},
    {PageInfo, u"Orientation", nullptr, &ReportIni::portrait},
    {PageInfo, u"BordersLine", nullptr, &ReportIni::heavyBorder, nullptr, true},
    {PageInfo, u"ExtendPrint", nullptr, &ReportIni::extendToPage, nullptr, true},
    {PageInfo, u"LineTwips", &ReportIni::lineTwips, nullptr, nullptr, false, 1},
    {ReportFormat, u"CaptionFont", nullptr, nullptr, &ReportIni::captionFont},
    {ReportFormat, u"CaptionSize", &ReportIni::captionSize},
    {ReportFormat, u"HeadFont", nullptr, nullptr, &ReportIni::headFont},
    {ReportFormat, u"HeadSize", &ReportIni::headSize},
    {ReportFormat, u"ContentFont", nullptr, nullptr, &ReportIni::contentFont},
    {ReportFormat, u"ContentSize", &ReportIni::contentSize},
    {ReportFormat, u"HeadRowHeight", &ReportIni::headRowHeight},
    {ReportFormat, u"ContentHeight", &ReportIni::contentHeight},
    {ReportCaption, u"ListCaption", nullptr, nullptr, &ReportIni::listCaption},
    {ReportCaption, u"SumCaption", nullptr, nullptr, &ReportIni::sumCaption},
};

} // namespace

ReportIni ReportIni::dialogDesign() {
    ReportIni d;
    d.headSize = 10;
    d.contentSize = 10;
    d.headRowHeight = 21;
    d.contentHeight = 20;
    return d;
}

ReportIni ReportIni::read(const ProfileFile& file) { return read(file, ReportIni()); }

ReportIni ReportIni::readForDialog(const ProfileFile& file) {
    ReportIni d = dialogDesign();
    d.portrait = false; // a file without Orientation shows "横向"
    return read(file, d);
}

ReportIni ReportIni::load() {
    ProfileFile file(ProgramFolder::configFile(ReportIniFileName));
    file.load(); // a missing or unreadable file gives the defaults
    return read(file);
}

// Sizes and heights are texts in the file (the dialog writes what its boxes
// hold), read as whole numbers.
ReportIni ReportIni::read(const ProfileFile& f, const ReportIni& d) {
    ReportIni r;
    for (const Key& k : Keys) {
        const QString section = QString::fromUtf16(k.section), name = QString::fromUtf16(k.name);
        if (k.number) {
            r.*k.number = f.intValue(section, name, d.*k.number);
        } else if (k.flag) {
            const int v = f.intValue(section, name, d.*k.flag ? 1 : 0);
            r.*k.flag = k.anyNonZero ? v != 0 : v == 1;
        } else {
            r.*k.text = f.contains(section, name) ? f.value(section, name) : d.*k.text;
        }
    }
    return r;
}

void ReportIni::write(ProfileFile& f) const {
    for (const Key& k : Keys) {
        const QString section = QString::fromUtf16(k.section), name = QString::fromUtf16(k.name);
        if (k.number)
            f.setIntValue(section, name, std::max(this->*k.number, k.writtenAtLeast));
        else if (k.flag)
            f.setIntValue(section, name, this->*k.flag ? 1 : 0);
        else
            f.setValue(section, name, this->*k.text);
    }
}

} // namespace quantor
