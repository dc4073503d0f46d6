#pragma once

#include <QString>

namespace quantor {

class ProfileFile;

// The page layout, fonts, row heights and titles of printed reports, as kept
// in "Report.ini" beside the program. Read afresh before every report; written
// only by the page-setup dialog.
//
// Reading never fails: a missing or unreadable file, a missing key or an
// integer key that does not hold a whole number (a size "10.5") gives the
// default. Two sets of defaults exist: those a report prints with, and those
// the page-setup dialog shows for keys missing from an existing file.
struct ReportIni {
    // Section PageInfo; margins in millimetres.
    int up = 10, down = 6, left = 13, right = 13, header = 13, footer = 6;
    bool centerHorizontally = false;
    bool centerVertically = false;
    bool portrait = true;      // "Orientation": 1 portrait, anything else landscape
    bool heavyBorder = true;   // "BordersLine"
    bool extendToPage = true;  // "ExtendPrint"
    int lineTwips = 4;         // a value of 0 or less prints with 4
    // Section ReportFormat; sizes in points, heights in pixels.
    QString captionFont = QStringLiteral("黑体");
    int captionSize = 14;
    QString headFont = QStringLiteral("宋体");
    int headSize = 9;
    QString contentFont = QStringLiteral("宋体");
    int contentSize = 9;
    int headRowHeight = 24;
    int contentHeight = 22;
    // Section ReportCaption.
    QString listCaption = QStringLiteral("工程量计算表");
    QString sumCaption = QStringLiteral("工程量汇总表");

    bool operator==(const ReportIni&) const = default;

    // The grid-line width the report prints with.
    int effectiveLineTwips() const { return lineTwips > 0 ? lineTwips : 4; }

    // The values the dialog shows when there is no file at all.
    static ReportIni dialogDesign();
    // With the printing defaults for missing keys.
    static ReportIni read(const ProfileFile& file);
    // With the dialog's defaults for missing keys (landscape, sizes 10,
    // heights 21 and 20).
    static ReportIni readForDialog(const ProfileFile& file);
    // "Report.ini" in the settings folder, with the printing defaults.
    static ReportIni load();
    // Every key, as the dialog's "确定" writes them.
    void write(ProfileFile& file) const;

private:
    static ReportIni read(const ProfileFile& file, const ReportIni& defaults);
};

inline const QString ReportIniFileName = QStringLiteral("Report.ini");

} // namespace quantor
