#pragma once

#include "engine/output/report/printoptions.h"
#include "engine/output/report/reportini.h"

#include <QString>

namespace quantor {

class Messages;
class RowHeightMeasurer;
class Sheet;

// Which sheet a report prints.
enum class ReportSource { Detail, Summary, ReverseLookup };

// Builds a printed report in the print staging sheet: the copy of the source
// sheet through its sheet stream, the reshaping for paper, the title, the
// page header and footer items and the settings of "Report.ini", all kept in
// the staging sheet and its page setup, from which the report layout
// paginates and paints. The source sheet is never changed.
//
// The staging sheet is owned by the document; the builder holds nothing
// between builds. A measurer, when given, is installed on the staging sheet
// so that row heights follow the printed fonts.
class ReportBuilder {
public:
    struct Input {
        ReportSource source = ReportSource::Detail;
        PrintOptions options;
        ReportIni ini;
        QString overviewRecord;
    };

    // False, after showing the nothing-to-print message through `messages`,
    // when no data row is left to print; the staging sheet then holds what
    // was built so far.
    static bool build(const Sheet& source, Sheet& staging, const Input& input, Messages& messages,
                      const RowHeightMeasurer* measurer = nullptr);

    // The reverse-lookup print: a copy of the sheet with the fixed title
    // "工程量计算表" and the settings of "Report.ini"; the header and footer
    // items are those of the last report built in `staging`, or none.
    static void buildReverseLookup(const Sheet& reverseLookup, Sheet& staging, const ReportIni& ini,
                                   const RowHeightMeasurer* measurer = nullptr);
    // The same for any table with a caption row and a row-number column
    // (the comparison of two take-offs), under `caption`.
    static void buildTable(const Sheet& table, Sheet& staging, const ReportIni& ini,
                           const QString& caption, const RowHeightMeasurer* measurer = nullptr);

    // Puts the settings of "Report.ini" on the staging sheet and its page
    // setup: margins, centring, orientation, border, stretching, line width,
    // the title, content and caption-row fonts and the default row heights.
    static void applyIni(Sheet& staging, const ReportIni& ini);

    // The caption of the report of `source`.
    static QString titleFor(ReportSource source, const ReportIni& ini);

    // Replaces the staging sheet by a copy of `source` through the sheet
    // stream, caption row and row-number column included.
    static void copyThroughStream(const Sheet& source, Sheet& staging);
};

} // namespace quantor
