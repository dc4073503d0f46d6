#include "engine/output/report/reportini.h"

#include "engine/app/profilefile.h"
#include "engine/app/programfolder.h"

namespace quantor {

namespace {

const QString PageInfo = QStringLiteral("PageInfo");
const QString ReportFormat = QStringLiteral("ReportFormat");
const QString ReportCaption = QStringLiteral("ReportCaption");

// Sizes and heights are texts in the file (the dialog writes what its boxes
// hold), read as whole numbers.
int intKey(const ProfileFile& f, const QString& section, const char16_t* key, int fallback) {
    return f.intValue(section, QString::fromUtf16(key), fallback);
}

QString textKey(const ProfileFile& f, const QString& section, const char16_t* key,
                const QString& fallback) {
    const QString k = QString::fromUtf16(key);
    return f.contains(section, k) ? f.value(section, k) : fallback;
}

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
    ProfileFile file(ProgramFolder::file(ReportIniFileName));
    file.load(); // a missing or unreadable file gives the defaults
    return read(file);
}

ReportIni ReportIni::read(const ProfileFile& f, const ReportIni& d) {
    ReportIni r;
    r.up = intKey(f, PageInfo, u"Up", d.up);
    r.down = intKey(f, PageInfo, u"Down", d.down);
    r.left = intKey(f, PageInfo, u"Left", d.left);
    r.right = intKey(f, PageInfo, u"Right", d.right);
    r.header = intKey(f, PageInfo, u"Header", d.header);
    r.footer = intKey(f, PageInfo, u"Footer", d.footer);
    r.centerHorizontally = intKey(f, PageInfo, u"CenterHorzAlign", d.centerHorizontally) == 1;
    r.centerVertically = intKey(f, PageInfo, u"CenterVertAlign", d.centerVertically) == 1;
    r.portrait = intKey(f, PageInfo, u"Orientation", d.portrait ? 1 : 0) == 1;
    r.heavyBorder = intKey(f, PageInfo, u"BordersLine", d.heavyBorder) != 0;
    r.extendToPage = intKey(f, PageInfo, u"ExtendPrint", d.extendToPage) != 0;
    r.lineTwips = intKey(f, PageInfo, u"LineTwips", d.lineTwips);
    r.captionFont = textKey(f, ReportFormat, u"CaptionFont", d.captionFont);
    r.captionSize = intKey(f, ReportFormat, u"CaptionSize", d.captionSize);
    r.headFont = textKey(f, ReportFormat, u"HeadFont", d.headFont);
    r.headSize = intKey(f, ReportFormat, u"HeadSize", d.headSize);
    r.contentFont = textKey(f, ReportFormat, u"ContentFont", d.contentFont);
    r.contentSize = intKey(f, ReportFormat, u"ContentSize", d.contentSize);
    r.headRowHeight = intKey(f, ReportFormat, u"HeadRowHeight", d.headRowHeight);
    r.contentHeight = intKey(f, ReportFormat, u"ContentHeight", d.contentHeight);
    r.listCaption = textKey(f, ReportCaption, u"ListCaption", d.listCaption);
    r.sumCaption = textKey(f, ReportCaption, u"SumCaption", d.sumCaption);
    return r;
}

void ReportIni::write(ProfileFile& f) const {
    f.setIntValue(PageInfo, QStringLiteral("Up"), up);
    f.setIntValue(PageInfo, QStringLiteral("Down"), down);
    f.setIntValue(PageInfo, QStringLiteral("Left"), left);
    f.setIntValue(PageInfo, QStringLiteral("Right"), right);
    f.setIntValue(PageInfo, QStringLiteral("Header"), header);
    f.setIntValue(PageInfo, QStringLiteral("Footer"), footer);
    f.setIntValue(PageInfo, QStringLiteral("CenterHorzAlign"), centerHorizontally ? 1 : 0);
    f.setIntValue(PageInfo, QStringLiteral("CenterVertAlign"), centerVertically ? 1 : 0);
    f.setIntValue(PageInfo, QStringLiteral("Orientation"), portrait ? 1 : 0);
    f.setIntValue(PageInfo, QStringLiteral("BordersLine"), heavyBorder ? 1 : 0);
    f.setIntValue(PageInfo, QStringLiteral("ExtendPrint"), extendToPage ? 1 : 0);
    f.setIntValue(PageInfo, QStringLiteral("LineTwips"), lineTwips >= 1 ? lineTwips : 1);
    f.setValue(ReportFormat, QStringLiteral("CaptionFont"), captionFont);
    f.setIntValue(ReportFormat, QStringLiteral("CaptionSize"), captionSize);
    f.setValue(ReportFormat, QStringLiteral("HeadFont"), headFont);
    f.setIntValue(ReportFormat, QStringLiteral("HeadSize"), headSize);
    f.setValue(ReportFormat, QStringLiteral("ContentFont"), contentFont);
    f.setIntValue(ReportFormat, QStringLiteral("ContentSize"), contentSize);
    f.setIntValue(ReportFormat, QStringLiteral("HeadRowHeight"), headRowHeight);
    f.setIntValue(ReportFormat, QStringLiteral("ContentHeight"), contentHeight);
    f.setValue(ReportCaption, QStringLiteral("ListCaption"), listCaption);
    f.setValue(ReportCaption, QStringLiteral("SumCaption"), sumCaption);
}

} // namespace quantor
