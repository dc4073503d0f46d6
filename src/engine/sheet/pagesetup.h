/*
 * Plain value types for a sheet's page layout: margins, report titles, page-header and page-footer
 * items, the print range, and PageSetup, which gathers them with paper, zoom and print switches.
 * Each type compares member by member through a defaulted operator==, with lists included. Two
 * setups are therefore equal only when every field and every title, header and footer item match.
 */
#pragma once

#include "engine/sheet/cellstyle.h"

#include <QList>
#include <QString>

namespace quantor {

// The page layout every sheet carries and stores with itself. The defaults are
// those of a new sheet.
struct PageMargins {
    double top = 12.7, bottom = 12.7, left = 12.7, right = 12.7; // millimetres
    double header = 12.7, footer = 12.7;
    bool centerHorizontally = true;
    bool centerVertically = false;
    bool operator==(const PageMargins&) const = default;
};

struct ReportTitle {
    QString caption;
    quint32 height = 0;
    bool printOnAllPages = false;
    FontSpec font;
    // Defaults to the system text colour rather than a fixed RGB value.
    Colour fontColour = colours::WindowText;
    HAlign align = HAlign::Center;
    bool operator==(const ReportTitle&) const = default;
};

// One item of the page header or page footer.
struct PageBandItem {
    QString caption;
    quint32 row = 0, col = 0, height = 0;
    // Unlike a report title, a band item prints on every page by default.
    bool printOnAllPages = true;
    CellStyle style;
    bool operator==(const PageBandItem&) const = default;
};

struct PrintRange {
    bool printAll = true;
    bool topTitleRowInFirstPage = false;
    bool leftTitleColInFirstPage = false;
    qint32 topRow = 1, rowCount = -1, leftCol = 1, colCount = -1;
    qint32 topTitleRow = 0, topTitleRowCount = 0, leftTitleCol = 0, leftTitleColCount = 0;
    qint32 bottomTitleRow = 0, bottomTitleRowCount = 0, rightTitleCol = 0, rightTitleColCount = 0;
    bool operator==(const PrintRange&) const = default;
};

struct PageSetup {
    PageMargins margins;
    QList<ReportTitle> titles;
    QList<PageBandItem> headers;
    QList<PageBandItem> footers;
    PrintRange range;
    quint16 paperSize = 9; // A4
    quint16 zoom = 100;
    qint32 firstPageNumber = 1;
    bool portrait = true;
    bool monochrome = false;
    quint16 furtherSwitches = 0; // bits 4, 12, 13, 14 of the switch word, kept unchanged
    bool autoPageHeight = false;
    bool fitGridToPageWidth = false;
    bool extendGridToPageHeight = false;
    bool printGridLines = true;
    bool printGridBorders = false;
    // The defaults are the A4 size in millimetres, matching paperSize 9.
    double paperWidthMM = 210, paperHeightMM = 297;
    qint32 pageRowCount = 0, pageColCount = 0;
    quint16 gridLineTwips = 8;
    bool operator==(const PageSetup&) const = default;
};

} // namespace quantor
