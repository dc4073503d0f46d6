#pragma once

#include "engine/output/report/printoptions.h"
#include "print/reportfonts.h"
#include "print/reportrowmeasurer.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

class QPainter;

namespace quantor {

class Sheet;

// The pages of a report built in the print staging sheet (ReportBuilder):
// the paper and margins, the title and page header at the top of every page,
// the caption row and the row-number column repeated on every page, the
// table fitted to the printable width, and the page footer at the bottom.
//
// Lengths are pixels at 96 per inch, the unit of the sheet's widths and
// heights; a painter for another device is scaled to it (see paintPage).
//
// paginate() changes the staging sheet: the printed columns are fitted to
// the printable width and the rows refitted under the new widths. It fails,
// with one of the printer's two messages, when the page has no room for the
// caption row or for the title columns (margins larger than the page, a
// zero-width page); a failed layout has no pages. Pagination always ends:
// every page takes at least one row, and a row taller than a page is cut.
class ReportLayout {
public:
    explicit ReportLayout(Sheet& staging, PrintOptions options = {});

    bool paginate();
    const QString& error() const { return m_error; }
    int pageCount() const { return int(m_pages.size()); }

    // The paper, in report pixels, in the orientation of the page setup.
    QSizeF paperSize() const { return m_paper; }
    // The paper less the margins.
    QRectF marginRect() const { return m_margins; }
    // The table's place on the page (before stretching to the page height).
    QRectF tableArea() const { return m_tableArea; }

    // Paints page `page` (from 0) onto a painter whose coordinates are report
    // pixels with the paper's top left corner at 0, 0.
    void paintPage(QPainter& painter, int page) const;
    // A painter on a device of `dpi` dots per inch, scaled to report pixels.
    static void scaleToReport(QPainter& painter, double dpiX, double dpiY);

    // The data rows of each page, in staging-sheet rows.
    struct Page {
        std::vector<int> rows;
        std::vector<double> heights; // as printed, after stretching
        int fillerRows = 0;          // empty rows that stretch the last page
        double fillerHeight = 0;
    };
    const Page& page(int index) const { return m_pages[size_t(index)]; }

    static double mmToPixels(double mm) { return mm * 96.0 / 25.4; }

private:
    struct PrintedColumn {
        int col = 0;
        double x = 0, width = 0;
    };
    QString bandText(const QString& caption, int page) const;
    void paintBand(QPainter& p, bool header, const QRectF& band, int page) const;
    enum class RowKind { Whole, Cut, Filler };
    class GridLines;
    void paintRow(QPainter& p, int row, double top, double height, RowKind kind,
                  GridLines& lines) const;
    // 计算公式 or 单位 of a SUB table, line by line; false when `row` is none.
    bool paintSubTableColumn(QPainter& p, int row, int col, const QRectF& inner, Qt::Alignment align,
                             const CellStyle& style) const;
    QRectF spanRect(int firstIndex, int lastIndex, double top, double height) const;

    Sheet& m_sheet;
    PrintOptions m_options;
    mutable ReportFonts m_fonts;
    ReportRowMeasurer m_measurer;
    QString m_error;
    std::vector<Page> m_pages;
    std::vector<PrintedColumn> m_columns;
    QSizeF m_paper;
    QRectF m_margins, m_headerBand, m_footerBand, m_tableArea;
    double m_titleHeight = 0, m_tableWidth = 0, m_lineWidth = 0, m_borderWidth = 0;
    std::unique_ptr<MergeIndex> m_mergeIndex;
};

} // namespace quantor
