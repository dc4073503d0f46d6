/*
 * Builds the print staging sheet for a report from a source sheet. build copies the source through
 * its sheet stream, sets fixed printer settings and a first title, and reshapes the copy for a
 * summary or detail print. It then narrows the print range to rows with text and fills the page
 * header and footer from the overview record. Last, it applies the Report.ini settings and refits
 * row heights. buildTable follows the same path without reshaping, keeping the staging sheet's
 * previous header and footer items.
 */
#include "engine/output/report/reportbuilder.h"

#include "engine/app/messages.h"
#include "engine/document/document.h"
#include "engine/fileformat/sheetstream/sheetstream.h"
#include "engine/output/report/reportreshape.h"
#include "engine/output/report/reporttexts.h"
#include "engine/sheet/sheet.h"

#include <algorithm>

namespace quantor {

namespace {

// The fixed settings of the report printer, on top of which "Report.ini" goes.
void setFixedPrinterSettings(PageSetup& page) {
    // These fixed values are applied first; applyIni later sets margins, orientation and fonts on
    // top, and setPrintRows replaces topRow and rowCount.
    page.paperSize = 9;
    page.paperWidthMM = 210;
    page.paperHeightMM = 297;
    page.fitGridToPageWidth = true;
    PrintRange& r = page.range;
    // Resetting the range drops whatever range came in with the copied sheet; row 0 and column 0
    // are set as titles on every page, the first included.
    r = PrintRange();
    r.printAll = false;
    r.topRow = 1;
    r.leftCol = 1;
    r.colCount = -1;
    r.topTitleRow = 0;
    r.topTitleRowCount = 1;
    r.leftTitleCol = 0;
    r.leftTitleColCount = 1;
    r.topTitleRowInFirstPage = true;
    r.leftTitleColInFirstPage = true;
}

ReportTitle& firstTitle(PageSetup& page) {
    // An empty first title is created when there is none, so callers can always write to the
    // front.
    if (page.titles.isEmpty())
        page.titles.push_back(ReportTitle());
    return page.titles.front();
}

// A font of `points` points; sizes beyond any paper are clamped.
FontSpec pointsFont(const QString& name, int points) {
    // A size of 0 or below becomes 1 point and 500 becomes 300.
    return FontSpec::fromPoints(name, std::clamp(points, 1, 300));
}

void setTitleFont(ReportTitle& title, const QString& name, int points) {
    title.font = pointsFont(name, points);
    title.height = 0;
    title.printOnAllPages = true;
    title.align = HAlign::Center;
}

PageBandItem bandItem(const QString& caption, HAlign align, quint32 col) {
    PageBandItem item;
    item.caption = caption;
    item.row = 1;
    item.col = col;
    item.style.hAlign = align;
    return item;
}

void fitRowHeights(Sheet& staging) { staging.recomputeRowHeights(staging.fixedRows()); }

// The print range: the rows below the caption row, less the empty rows at
// the end, which every sheet keeps for typing into and nobody wants on paper.
void setPrintRows(Sheet& staging) {
    PrintRange& r = staging.pageSetup().range;
    r.topRow = staging.fixedRows();
    int last = staging.rowCount() - 1;
    auto empty = [&](int row) {
        for (int c = staging.fixedColumns(); c < staging.columnCount(); ++c)
            if (!staging.text(c, row).isEmpty())
                return false;
        return true;
    };
    // Trailing rows whose cells, from fixedColumns on, all have empty text are dropped. With one
    // fixed row and text up to row 12 this gives topRow 1 and rowCount 12; when every row is empty
    // the count is 0.
    while (last >= r.topRow && empty(last))
        --last;
    r.rowCount = std::max(last - r.topRow + 1, 0);
}

} // namespace

void ReportBuilder::copyThroughStream(const Sheet& source, Sheet& staging) {
    const QByteArray stream = SheetStream::saveSheet(source, true);
    staging.clear();
    // The stream carries only the font's colour: the copy prints in the
    // source's font until "Report.ini" gives the content font.
    staging.setFont(source.font());
    SheetStream::loadSheet(staging, stream);
}

QString ReportBuilder::titleFor(ReportSource source, const ReportIni& ini) {
    switch (source) {
    case ReportSource::Summary:
        return ini.sumCaption;
    case ReportSource::ReverseLookup:
        return reporttexts::ReverseLookupCaption;
    case ReportSource::Detail:
        break;
    }
    // Detail leaves the switch and takes the list caption.
    return ini.listCaption;
}

bool ReportBuilder::build(const Sheet& source, Sheet& staging, const Input& in, Messages& messages,
                          const RowHeightMeasurer* measurer) {
    const QStringList fields = overview::split(in.overviewRecord);
    // A field past the end of the record is an empty string, so a short record yields blank header
    // and footer parts.
    auto field = [&](int i) { return i < fields.size() ? fields[i] : QString(); };

    copyThroughStream(source, staging);
    staging.setRowHeightMeasurer(measurer);
    // The BulkUpdate guard lives until the build returns, around every later change of the staging
    // sheet.
    BulkUpdate bulk(staging);
    // Heights are fitted here under the source's font and again after applyIni under the printed
    // fonts.
    fitRowHeights(staging);
    PageSetup& page = staging.pageSetup();
    setFixedPrinterSettings(page);
    setTitleFont(firstTitle(page), QStringLiteral("黑体"), 14);

    // Every source but Summary takes the detail reshaping, ReverseLookup included.
    if (in.source == ReportSource::Summary)
        reshapeSummaryForPrint(staging);
    else
        reshapeDetailForPrint(staging, in.options);
    setPrintRows(staging);

    page.headers.clear();
    page.headers.push_back(
        bandItem(reporttexts::ProjectNameLabel + field(overview::ProjectName), HAlign::Left, 0));
    page.headers.push_back(bandItem(reporttexts::PageOfPages, HAlign::Right, 2));
    page.footers.clear();
    // The prepared-by item is left out when its field is empty, but a date item is always added,
    // with an empty caption when the date is blank.
    if (!field(overview::PreparedBy).isEmpty())
        page.footers.push_back(
            bandItem(reporttexts::PreparedByLabel + field(overview::PreparedBy), HAlign::Left, 0));
    const QString date = field(overview::Date);
    page.footers.push_back(bandItem(
        date.trimmed().isEmpty() ? QString() : reporttexts::DateLabel + overview::shownDate(date), HAlign::Right, 2));

    // The caption row and at least one data row.
    if (page.range.rowCount + 1 < 2) {
        messages.information(reporttexts::NothingToPrint);
        return false;
    }
    applyIni(staging, in.ini);
    fitRowHeights(staging);
    firstTitle(page).caption = titleFor(in.source, in.ini);
    return true;
}

void ReportBuilder::buildReverseLookup(const Sheet& reverseLookup, Sheet& staging,
                                       const ReportIni& ini, const RowHeightMeasurer* measurer) {
    buildTable(reverseLookup, staging, ini, reporttexts::ReverseLookupCaption, measurer);
}

void ReportBuilder::buildTable(const Sheet& table, Sheet& staging, const ReportIni& ini,
                               const QString& caption, const RowHeightMeasurer* measurer) {
    // The header and footer of the last report stay; the copy replaces the page setup.
    const QList<PageBandItem> headers = staging.pageSetup().headers;
    const QList<PageBandItem> footers = staging.pageSetup().footers;
    copyThroughStream(table, staging);
    staging.setRowHeightMeasurer(measurer);
    BulkUpdate bulk(staging);
    PageSetup& page = staging.pageSetup();
    setFixedPrinterSettings(page);
    page.headers = headers;
    page.footers = footers;
    ReportTitle& title = firstTitle(page);
    setTitleFont(title, QStringLiteral("黑体"), 14);
    // Unlike build, the table is not reshaped and there is no nothing-to-print check, so an empty
    // table still builds.
    setPrintRows(staging);
    applyIni(staging, ini);
    title.caption = caption;
    fitRowHeights(staging);
}

void ReportBuilder::applyIni(Sheet& staging, const ReportIni& ini) {
    PageSetup& page = staging.pageSetup();
    PageMargins& m = page.margins;
    m.left = ini.left;
    m.top = ini.up;
    m.right = ini.right;
    m.bottom = ini.down;
    m.header = ini.header;
    m.footer = ini.footer;
    m.centerHorizontally = ini.centerHorizontally;
    m.centerVertically = ini.centerVertically;
    page.portrait = ini.portrait;
    page.printGridBorders = ini.heavyBorder;
    page.extendGridToPageHeight = ini.extendToPage;
    // A line width of 0 or less falls back to 4 twips, and larger values are capped at 0xFFFF to
    // fit the quint16.
    if (ini.lineTwips > 0)
        page.gridLineTwips = quint16(std::min(ini.lineTwips, 0xFFFF));
    else
        page.gridLineTwips = 4;
    ReportTitle& title = firstTitle(page);
    title.font = pointsFont(ini.captionFont, ini.captionSize);

    const FontSpec content = pointsFont(ini.contentFont, ini.contentSize);
    staging.setFont(content);
    // The header and footer items print in the content font as well.
    for (PageBandItem& item : page.headers)
        item.style.font = content;
    for (PageBandItem& item : page.footers)
        item.style.font = content;

    const FontSpec head = pointsFont(ini.headFont, ini.headSize);
    for (int c = 0; c < staging.columnCount(); ++c) {
        // Each caption-row cell keeps its effective style but takes the head font, marked as set
        // so that it counts as the cell's own.
        CellStyle style = staging.effectiveStyle(c, 0);
        style.font = head;
        style.setMask |= setmask::Font;
        staging.setCellStyle(c, 0, style);
    }
    // Heights beyond any page are cut by the layout; bounded here so that sums stay finite.
    staging.setDefaultRowHeight(std::clamp(ini.contentHeight, 1, 100000));
    // Row 0, the caption row, gets its own height after the default height is set.
    staging.setRowHeight(0, std::clamp(ini.headRowHeight, 1, 100000));
}

} // namespace quantor
