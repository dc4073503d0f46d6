/*
 * Lays a staging sheet's report out on pages and paints them. paginate() must run first: it sizes
 * the paper, margins, bands and table area, fits the columns to the printable width, builds the
 * merge index and the printed columns with their x positions, and splits the visible rows into
 * pages. paintPage() then draws one page from that state: title, header items, repeated title
 * rows, the page's rows, filler rows and footer. Each painted row hands its cell edges to a
 * GridLines object, and the gathered lines are drawn in one call at the end.
 */
#include "print/reportlayout.h"

#include "engine/output/report/columnfit.h"
#include "engine/output/report/reportreshape.h"
#include "engine/output/report/reporttexts.h"
#include "engine/sheet/sheet.h"
#include "engine/document/columns.h"
#include "engine/sheet/shownstyle.h"
#include "print/linebreaks.h"
#include "print/sublines.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace quantor {

namespace {

// None gives the fallback, the three system colours handled here get fixed colours, any other
// system colour the fallback, and any other value its own red, green and blue parts.
QColor toQColor(Colour c, const QColor& fallback) {
    if (c == colours::None)
        return fallback;
    if (isSystemColour(c)) {
        switch (c & 0xFF) {
        case 0x05:
            return Qt::white;
        case 0x08:
            return Qt::black;
        case 0x18:
            return QColor(0xFF, 0xFF, 0xE1); // tooltip background
        default:
            return fallback;
        }
    }
    return QColor(colourRed(c), colourGreen(c), colourBlue(c));
}

// Both centre modes centre within the cell's own rect; every other value prints left-aligned.
Qt::Alignment horizontal(HAlign a) {
    switch (a) {
    case HAlign::Center:
    case HAlign::CenterAcrossSelection:
        return Qt::AlignHCenter;
    case HAlign::Right:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

// Anything but Top and Bottom centres vertically.
Qt::Alignment vertical(VAlign a) {
    switch (a) {
    case VAlign::Top:
        return Qt::AlignTop;
    case VAlign::Bottom:
        return Qt::AlignBottom;
    default:
        return Qt::AlignVCenter;
    }
}

// Appends the columns first..first+count-1 that exist in the sheet, skipping negative ones; a
// count of 0 or less adds nothing. E.g. first 3, count 4 in a 5-column sheet adds 3 and 4.
void addColumns(std::vector<int>& cols, int first, int count, int columnCount) {
    for (int c = std::max(first, 0); count > 0 && c < first + count && c < columnCount; ++c)
        cols.push_back(c);
}

// The font's line height rounded up to a whole pixel, used for the title and the band heights.
double lineHeight(const QFont& font) { return std::ceil(QFontMetricsF(font).height()); }

// Lines one under the other from `top`, each aligned in `inner` on its own.
void drawLines(QPainter& p, const QRectF& inner, double top, Qt::Alignment h,
               const QStringList& lines, const QFontMetricsF& fm) {
    double y = top;
    for (const QString& line : lines) {
        double x = inner.left();
        // A centred line moves by half its spare width, a right-aligned one by all of it: a
        // 40-pixel line in a 100-pixel rect starts 30 or 60 pixels in. A line wider than the rect
        // gets negative spare and starts left of it.
        if (h & (Qt::AlignHCenter | Qt::AlignRight)) {
            const double spare = inner.width() - fm.horizontalAdvance(line);
            x += h & Qt::AlignRight ? spare : spare / 2;
        }
        p.drawText(QPointF(x, y + fm.ascent()), line);
        y += fm.height();
    }
}

} // namespace

// The grid lines of one page: one horizontal line under each row and the
// vertical lines between its cells, joined over the rows that share them,
// so that a page holds a few hundred lines instead of thousands.
class ReportLayout::GridLines {
public:
    // Each row adds its bottom line at once. Its vertical edges xs extend the current run when
    // they equal the previous row's; otherwise the run so far is flushed and a new one starts at
    // this row's top. Either way xs comes back empty, so the caller's buffer can be reused.
    void addRow(double top, double bottom, double left, double right, std::vector<double>& xs) {
        lines.emplace_back(QPointF(left, bottom), QPointF(right, bottom));
        if (xs != m_xs) {
            flush();
            m_xs.swap(xs);
            m_top = top;
        }
        m_bottom = bottom;
        xs.clear();
    }
    // Must be called after the last row, or the final run's vertical lines are never added.
    void flush() {
        for (double x : m_xs)
            lines.emplace_back(QPointF(x, m_top), QPointF(x, m_bottom));
        m_xs.clear();
    }
    std::vector<QLineF> lines;

private:
    std::vector<double> m_xs;
    // The vertical span of the current run of rows that share the edges in m_xs.
    double m_top = 0, m_bottom = 0;
};

// The sheet is held by reference and written by paginate(), so it must outlive the layout.
ReportLayout::ReportLayout(Sheet& staging, PrintOptions options)
    : m_sheet(staging), m_options(options) {}

bool ReportLayout::paginate() {
    // Clearing first means a failed call leaves no pages or columns from an earlier run.
    m_pages.clear();
    m_columns.clear();
    m_error.clear();
    const PageSetup& ps = m_sheet.pageSetup();
    const PrintRange& range = ps.range;

    // Missing paper sizes default to 210 by 297 mm; landscape swaps width and height after
    // conversion.
    double pw = mmToPixels(ps.paperWidthMM > 0 ? ps.paperWidthMM : 210);
    double ph = mmToPixels(ps.paperHeightMM > 0 ? ps.paperHeightMM : 297);
    if (!ps.portrait)
        std::swap(pw, ph);
    m_paper = QSizeF(pw, ph);
    // A negative margin counts as none; one larger than the paper leaves no
    // room, which pagination reports.
    PageMargins mg = ps.margins;
    // Infinity and NaN become 0, and every margin is kept within 0..10000 mm before conversion to
    // pixels.
    for (double* m : {&mg.left, &mg.top, &mg.right, &mg.bottom, &mg.header, &mg.footer})
        *m = std::isfinite(*m) ? std::clamp(*m, 0.0, 10000.0) : 0.0;
    m_margins = QRectF(mmToPixels(mg.left), mmToPixels(mg.top),
                       pw - mmToPixels(mg.left) - mmToPixels(mg.right),
                       ph - mmToPixels(mg.top) - mmToPixels(mg.bottom));

    // The title and the header items share the header band, the footer
    // items the footer band; each band is at least as high as its margin.
    m_titleHeight = 0;
    // Only the first title prints, and only with a caption; a height of 0 takes the title font's
    // line height plus 6, any other height is capped at 10000.
    if (!ps.titles.isEmpty() && !ps.titles.front().caption.isEmpty()) {
        const ReportTitle& t = ps.titles.front();
        m_titleHeight = t.height > 0 ? double(std::min<quint32>(t.height, 10000))
                                     : lineHeight(m_fonts.font(m_sheet, t.font)) + 6;
    }
    double headerLine = 0, footerLine = 0;
    for (const PageBandItem& item : ps.headers)
        headerLine = std::max(headerLine, lineHeight(m_fonts.font(m_sheet, item.style.font)));
    for (const PageBandItem& item : ps.footers)
        footerLine = std::max(footerLine, lineHeight(m_fonts.font(m_sheet, item.style.font)));
    // The band needs the title, the tallest header item's line and 2 pixels: a 28-pixel title and
    // a 16-pixel item need 46, so a 10 mm header margin (about 37.8 pixels) gives way to 46.
    const double headerHeight =
        std::max(mmToPixels(std::max(mg.header, 0.0)), m_titleHeight + headerLine + 2);
    // With no footer items the footer band is only the footer margin, which may be 0.
    const double footerHeight =
        std::max(mmToPixels(std::max(mg.footer, 0.0)), footerLine > 0 ? footerLine + 2 : 0);
    m_headerBand = QRectF(m_margins.left(), m_margins.top(), m_margins.width(), headerHeight);
    m_footerBand = QRectF(m_margins.left(), m_margins.bottom() - footerHeight, m_margins.width(),
                          footerHeight);
    // The table area is what lies between the bands; it can come out with zero or negative height,
    // which the caption-row check below turns into an error.
    m_tableArea = QRectF(m_margins.left(), m_headerBand.bottom(), m_margins.width(),
                         m_footerBand.top() - m_headerBand.bottom());

    // The negated test also fails on NaN; a printable width under one pixel or over 1e6 is
    // rejected.
    const double width = std::floor(m_margins.width());
    if (!(width >= 1) || width > 1e6) {
        m_error = reporttexts::TitleColumnsTooWide;
        return false;
    }
    // The measurer is lent to the sheet only for the fit, which refits row heights under the new
    // widths, and taken back before anything else reads the sheet.
    m_sheet.setRowHeightMeasurer(&m_measurer);
    fitColumnsToWidth(m_sheet, int(width));
    m_sheet.setRowHeightMeasurer(nullptr);
    // Built after the fit, from the sheet as it will be painted.
    m_mergeIndex = std::make_unique<MergeIndex>(m_sheet);

    // Column order is left title columns, the range's columns (all from leftCol to the sheet's end
    // when colCount is 0 or less), then right title columns; hidden ones stay here but count no
    // width.
    std::vector<int> cols;
    addColumns(cols, range.leftTitleCol, range.leftTitleColCount, m_sheet.columnCount());
    const int titleColumns = int(cols.size());
    addColumns(cols, range.leftCol,
               range.colCount > 0 ? range.colCount : m_sheet.columnCount() - range.leftCol,
               m_sheet.columnCount());
    addColumns(cols, range.rightTitleCol, range.rightTitleColCount, m_sheet.columnCount());
    double titleWidth = 0;
    m_tableWidth = 0;
    for (int i = 0; i < int(cols.size()); ++i) {
        const int c = cols[size_t(i)];
        const double w = m_sheet.isColumnHidden(c) ? 0 : m_sheet.columnWidth(c);
        if (i < titleColumns)
            titleWidth += w;
        m_tableWidth += w;
    }
    // Only the left title columns must fit within the printable width here.
    if (titleWidth > width) {
        m_error = reporttexts::TitleColumnsTooWide;
        return false;
    }
    double x = m_tableArea.left();
    // Centring shifts the table by half the spare width; a table wider than the page is not
    // shifted.
    if (ps.margins.centerHorizontally)
        x += std::max(0.0, (width - m_tableWidth) / 2);
    // Hidden and zero-width columns are left out, so m_columns holds only columns that take space,
    // with x running left to right.
    for (int c : cols) {
        const double w = m_sheet.isColumnHidden(c) ? 0 : m_sheet.columnWidth(c);
        if (w <= 0)
            continue;
        m_columns.push_back({c, x, w});
        x += w;
    }

    // The top title rows repeat on every page, so their visible height is taken from every page's
    // space.
    double captionHeight = 0;
    for (int r = std::max(range.topTitleRow, 0);
         r < range.topTitleRow + range.topTitleRowCount && r < m_sheet.rowCount(); ++r)
        captionHeight += m_sheet.isRowHidden(r) ? 0 : m_sheet.rowHeight(r);
    const double space = m_tableArea.height() - captionHeight;
    if (!(m_tableArea.height() > 0) || space <= 0) {
        m_error = reporttexts::TitleRowsTooHigh;
        return false;
    }

    // rowCount 0 or less means through the sheet's last row; topRow 2 with rowCount 5 in a 4-row
    // sheet gives rows 2 and 3.
    const int top = std::max(range.topRow, 0);
    const int last = range.rowCount > 0 ? std::min(top + range.rowCount, m_sheet.rowCount()) - 1
                                        : m_sheet.rowCount() - 1;
    Page page;
    double used = 0;
    // With extendGridToPageHeight a full page's heights are scaled to fill the space exactly, so
    // rows totalling 600 in a 900-pixel space each grow by 1.5; the last page keeps its heights
    // and instead gets as many default-height filler rows as fit below. Without the option nothing
    // is stretched and no fillers are added.
    auto finish = [&](bool lastPage) {
        if (ps.extendGridToPageHeight) {
            if (!lastPage && used > 0) {
                const double factor = space / used;
                for (double& h : page.heights)
                    h *= factor;
            } else if (lastPage) {
                // At least 1 pixel, so the division below is never by zero.
                page.fillerHeight = std::max(m_sheet.defaultRowHeight(), 1);
                page.fillerRows = int(std::floor((space - used) / page.fillerHeight));
            }
        }
        m_pages.push_back(std::move(page));
        page = Page();
        used = 0;
    };
    for (int r = top; r <= last; ++r) {
        if (m_sheet.isRowHidden(r))
            continue;
        // A row taller than the page is cut, so every page takes a row.
        const double h = std::min<double>(m_sheet.rowHeight(r), space);
        // The non-empty test keeps a row that alone fills the space from closing an empty page.
        if (!page.rows.empty() && used + h > space)
            finish(false);
        page.rows.push_back(r);
        page.heights.push_back(h);
        used += h;
    }
    // The last page is pushed even with no rows, so a successful pagination always yields at least
    // one page.
    finish(true);
    return true;
}

// One report pixel is 1/96 inch on any device: at 600 dpi it spans 6.25 device dots.
void ReportLayout::scaleToReport(QPainter& painter, double dpiX, double dpiY) {
    painter.scale(dpiX / 96.0, dpiY / 96.0);
}

QString ReportLayout::bandText(const QString& caption, int page) const {
    QString t = caption;
    t.replace(QStringLiteral("&[Pages]"), QString::number(pageCount()));
    // Page indexes start at 0 but print from 1; &[Pages] prints pageCount().
    t.replace(QStringLiteral("&[Page]"), QString::number(page + 1));
    return t;
}

void ReportLayout::paintBand(QPainter& p, bool header, const QRectF& band, int page) const {
    const QList<PageBandItem>& items =
        header ? m_sheet.pageSetup().headers : m_sheet.pageSetup().footers;
    // Every item is drawn in its own font into a one-line rect at the same place, so the items of
    // a band are told apart only by their horizontal alignment.
    for (const PageBandItem& item : items) {
        const QFont font = m_fonts.font(m_sheet, item.style.font);
        const double h = lineHeight(font);
        // The header's items stand just above the table, the footer's just below it.
        const QRectF r(band.left(), header ? band.bottom() - h - 1 : band.top() + 1, band.width(), h);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(r, int(horizontal(item.style.hAlign) | Qt::AlignVCenter),
                   bandText(item.caption, page));
    }
}

// The indexes are positions in m_columns, not sheet columns; the rect runs to the right edge of
// the last, so hidden columns inside the span add no width.
QRectF ReportLayout::spanRect(int firstIndex, int lastIndex, double top, double height) const {
    const PrintedColumn& a = m_columns[size_t(firstIndex)];
    const PrintedColumn& b = m_columns[size_t(lastIndex)];
    return QRectF(a.x, top, b.x + b.width - a.x, height);
}

// Draws the formula or unit column of a row whose two texts isSubTable accepts, keeping each unit
// line level with its formula line. Line tops come from stackLines on the formula lines at the
// formula column's width less padding, and the block is shifted by the formula style's vertical
// alignment. A formula line wraps when its style wraps; a unit line wider than the cell is set
// smaller. Returns false, drawing nothing, when the formula column is absent or hidden or the
// texts are no sub table.
bool ReportLayout::paintSubTableColumn(QPainter& p, int row, int col, const QRectF& inner,
                                       Qt::Alignment align, const CellStyle& style) const {
    if (m_sheet.columnCount() <= detailcol::Formula || m_sheet.isColumnHidden(detailcol::Formula))
        return false;
    const QString formula = printedText(m_sheet.text(detailcol::Formula, row));
    const QString unit = printedText(m_sheet.text(detailcol::Unit, row));
    if (!isSubTable(formula, unit))
        return false;
    // The formula column's lines set the tops for both columns.
    const CellStyle formulaStyle = shownStyle(m_sheet, detailcol::Formula, row);
    const ReportFont& formulaFont = m_fonts.entry(m_sheet, formulaStyle.font);
    const double pad = ReportRowMeasurer::HorizontalPadding;
    const double formulaWidth = m_sheet.columnWidth(detailcol::Formula) - 2 * pad;
    const QStringList formulaLines = formula.split(u'\n');
    const StackedLines stack =
        stackLines(formulaFont.font, formulaLines, formulaWidth, formulaStyle.wraps());
    // Both columns use the formula style's alignment, so the lines of a row start at the same y in
    // each.
    double y0 = inner.top();
    const Qt::Alignment v = vertical(formulaStyle.vAlign);
    if (v & Qt::AlignVCenter)
        y0 += std::max(0.0, (inner.height() - stack.total) / 2);
    else if (v & Qt::AlignBottom)
        y0 += std::max(0.0, inner.height() - stack.total);

    const bool isFormula = col == detailcol::Formula;
    const QStringList lines = isFormula ? formulaLines : unit.split(u'\n');
    const ReportFont& font = isFormula ? formulaFont : m_fonts.entry(m_sheet, style.font);
    const Qt::Alignment h = align & Qt::AlignHorizontal_Mask;
    // Only as many lines are drawn as stack.tops has entries; an empty line keeps its slot but
    // draws nothing.
    for (qsizetype k = 0; k < lines.size() && size_t(k) < stack.tops.size(); ++k) {
        if (lines[k].isEmpty())
            continue;
        const QRectF r(inner.left(), y0 + stack.tops[size_t(k)], inner.width(),
                       std::max(stack.heights[size_t(k)], font.metrics.height()));
        QFont f = font.font;
        const double w = font.width(lines[k]);
        if (!isFormula && w > inner.width() && inner.width() > 0)
            f.setPixelSize(std::max(1, int(std::floor(f.pixelSize() * inner.width() / w))));
        p.setFont(f);
        if (isFormula && formulaStyle.wraps())
            drawLines(p, inner, r.top(), h, wrappedLines(lines[k], formulaWidth, font.font),
                      font.metrics);
        else
            p.drawText(r, int(h | Qt::AlignTop), lines[k]);
    }
    return true;
}

// Paints one row's cells left to right and hands their edges to lines. A filler row treats every
// printed column as an empty cell; otherwise a merge's top-left cell spans to its last printed
// column and covered cells are skipped. Each drawn cell gets its fill when colours print, then its
// text by the first path that applies: the sub-table columns, a too-wide non-wrapping line shrunk,
// a fitting single line placed directly, wrapped lines, or QPainter's own layout.
void ReportLayout::paintRow(QPainter& p, int row, double top, double height, RowKind kind,
                            GridLines& lines) const {
    const bool filler = kind == RowKind::Filler;
    const ReportFont* lastFont = nullptr;
    std::vector<double> xs;
    xs.reserve(m_columns.size() + 1);
    const int n = int(m_columns.size());
    // Rows before fixedRows are caption rows: they get no fill and every cell is centred both
    // ways.
    const bool dataRow = row >= m_sheet.fixedRows();
    QString mark;
    if (dataRow && !filler && m_options.printColours)
        mark = printedRowMark(m_sheet, row);
    for (int i = 0; i < n; ++i) {
        const int col = m_columns[size_t(i)].col;
        int lastIndex = i;
        if (!filler) {
            // An end of -1 means a merge from the left or above covers this cell: it adds no edge,
            // so the merged area shows no inner vertical line.
            const int end = m_mergeIndex ? m_mergeIndex->end(col, row) : col;
            if (end < 0)
                continue;
            // Grows over the printed columns up to the merge's end; hidden columns inside it are
            // already absent from m_columns.
            while (lastIndex + 1 < n && m_columns[size_t(lastIndex + 1)].col <= end)
                ++lastIndex;
        }
        const QRectF rect = spanRect(i, lastIndex, top, height);
        // The table's left edge, then each drawn cell's right edge: a row of n unmerged cells
        // gives n + 1 edges.
        if (i == 0)
            xs.push_back(rect.left());
        xs.push_back(rect.right());
        // The loop resumes after the span's last column.
        i = lastIndex;
        if (filler)
            continue;

        if (dataRow && m_options.printColours && col >= m_sheet.fixedColumns()) {
            // Columns 7 to 9 take the window colour; a row mark of *, ** or ∑ then overrides any
            // column with the chapter, info or sub colour. Only colours other than white are
            // filled.
            Colour c = col >= 7 && col <= 9 ? colours::Window : m_sheet.background(col, row);
            if (mark == u"*")
                c = m_options.colours.chapter;
            else if (mark == u"**")
                c = colours::InfoBackground;
            else if (mark == u"∑")
                c = m_options.colours.sub;
            const QColor fill = toQColor(c, Qt::white);
            if (fill != Qt::white)
                p.fillRect(rect, fill);
        }

        // Fixed columns of data rows print the staging row number instead of the cell's text.
        const bool number = dataRow && col < m_sheet.fixedColumns();
        const QString text = number ? QString::number(row) : printedText(m_sheet.text(col, row));
        if (text.isEmpty())
            continue;
        const CellStyle style = shownStyle(m_sheet, col, row);
        Qt::Alignment align = dataRow && !number ? horizontal(style.hAlign) : Qt::AlignHCenter;
        // A row cut to the page shows its beginning.
        align |= kind == RowKind::Cut ? Qt::AlignTop
                                      : dataRow ? vertical(style.vAlign) : Qt::AlignVCenter;
        const int flags = int(align);
        const ReportFont& font = m_fonts.entry(m_sheet, style.font);
        // Entries are compared by address, which works because the cache keeps one entry per spec
        // alive as long as m_fonts; every path that sets another font resets lastFont.
        if (&font != lastFont) {
            p.setFont(font.font);
            lastFont = &font;
        }
        const QColor ink = toQColor(style.fontColour, Qt::black);
        // The pen is changed only when the colour differs.
        if (p.pen().color() != ink)
            p.setPen(ink);
        const double pad = ReportRowMeasurer::HorizontalPadding;
        const double vpad = ReportRowMeasurer::VerticalPadding;
        const QRectF inner = rect.adjusted(pad, vpad, -pad, -vpad);
        // Only unmerged data cells in the formula or unit column try the sub-table path; when it
        // draws, lastFont is reset because it set its own fonts.
        if (dataRow && (!m_mergeIndex || m_mergeIndex->end(col, row) == col) && (col == detailcol::Formula || col == detailcol::Unit) &&
            paintSubTableColumn(p, row, col, inner, align, style)) {
            lastFont = nullptr;
            continue;
        }
        // Most cells hold one line that fits: placed directly, without the
        // layout that wrapping needs (a large report has hundreds of
        // thousands of them).
        if (!text.contains(u'\n')) {
            const QFontMetricsF& fm = font.metrics;
            const double w = font.width(text);
            if (w > inner.width() && !style.wraps() && inner.width() > 0) {
                // A line that may not wrap is set smaller rather than cut:
                // a caption or unit wider than its column stays whole.
                QFont smaller = font.font;
                smaller.setPixelSize(std::max(1, int(std::floor(font.font.pixelSize() * inner.width() / w))));
                p.setFont(smaller);
                lastFont = nullptr;
                p.drawText(inner, int(align), text);
                continue;
            }
            // A line that fits both ways is placed by hand from the flags; one taller than the
            // cell falls through to the wrapping or plain drawText below.
            if (w <= inner.width() && fm.height() <= inner.height()) {
                double x = inner.left();
                if (align & Qt::AlignHCenter)
                    x += (inner.width() - w) / 2;
                else if (align & Qt::AlignRight)
                    x = inner.right() - w;
                // Centring is the default, so VCenter needs no test: a 16-pixel line in a 20-pixel
                // cell sits 2 pixels down.
                double y = inner.top() + (inner.height() - fm.height()) / 2;
                if (align & Qt::AlignTop)
                    y = inner.top();
                else if (align & Qt::AlignBottom)
                    y = inner.bottom() - fm.height();
                p.drawText(QPointF(x, y + fm.ascent()), text);
                continue;
            }
        }
        if (style.wraps()) {
            // Wrapped by the one rule that row heights were measured with.
            const QStringList shown = wrappedLines(text, std::max(inner.width(), 1.0), font.font);
            // The block is placed by the vertical alignment; a block taller than the cell starts
            // at its top and runs past its bottom.
            const double total = font.metrics.height() * double(shown.size());
            double y = inner.top();
            if (align & Qt::AlignVCenter)
                y += std::max(0.0, (inner.height() - total) / 2);
            else if (align & Qt::AlignBottom)
                y += std::max(0.0, inner.height() - total);
            drawLines(p, inner, y, align & Qt::AlignHorizontal_Mask, shown, font.metrics);
            continue;
        }
        // Reached by text with line breaks in a non-wrapping cell, a single line taller than the
        // cell, or a cell with no inner width.
        p.drawText(inner, flags, text);
    }
    // Every row, filler or not, adds its bottom line and edges from the first printed column's
    // left to the last one's right.
    if (!m_columns.empty())
        lines.addRow(top, top + height, m_columns.front().x,
                     m_columns.back().x + m_columns.back().width, xs);
}

void ReportLayout::paintPage(QPainter& p, int index) const {
    // An index outside 0..pageCount()-1 paints nothing; save and restore keep the page's font, pen
    // and clip from reaching the caller.
    if (index < 0 || index >= pageCount())
        return;
    const PageSetup& ps = m_sheet.pageSetup();
    const Page& page = m_pages[size_t(index)];
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);

    if (m_titleHeight > 0) {
        const ReportTitle& t = ps.titles.front();
        p.setFont(m_fonts.font(m_sheet, t.font));
        p.setPen(toQColor(t.fontColour, Qt::black));
        p.drawText(QRectF(m_headerBand.left(), m_headerBand.top(), m_headerBand.width(),
                          m_titleHeight),
                   int(horizontal(t.align) | Qt::AlignVCenter), t.caption);
    }
    paintBand(p, true, m_headerBand, index);

    // The page's printed height, fillers included, is used only for vertical centring.
    double used = 0;
    for (double h : page.heights)
        used += h;
    used += page.fillerRows * page.fillerHeight;
    const PrintRange& range = ps.range;
    // The title rows' visible height, summed as in paginate().
    double captionHeight = 0;
    for (int r = std::max(range.topTitleRow, 0);
         r < range.topTitleRow + range.topTitleRowCount && r < m_sheet.rowCount(); ++r)
        captionHeight += m_sheet.isRowHidden(r) ? 0 : m_sheet.rowHeight(r);
    double y = m_tableArea.top();
    if (ps.margins.centerVertically)
        y += std::max(0.0, (m_tableArea.height() - captionHeight - used) / 2);
    const double tableTop = y;

    GridLines lines;
    if (!m_columns.empty()) {
        // The table's top line is added here; each row adds only its bottom line.
        lines.lines.emplace_back(QPointF(m_columns.front().x, y),
                           QPointF(m_columns.back().x + m_columns.back().width, y));
        for (int r = std::max(range.topTitleRow, 0);
             r < range.topTitleRow + range.topTitleRowCount && r < m_sheet.rowCount(); ++r) {
            if (m_sheet.isRowHidden(r))
                continue;
            // Title rows always print whole, at their sheet height, on every page.
            paintRow(p, r, y, m_sheet.rowHeight(r), RowKind::Whole, lines);
            y += m_sheet.rowHeight(r);
        }
        for (size_t i = 0; i < page.rows.size(); ++i) {
            // Only a row cut to the page needs a clip.
            const bool cut = page.heights[i] < m_sheet.rowHeight(page.rows[i]);
            if (cut) {
                p.save();
                p.setClipRect(QRectF(m_columns.front().x, y, m_tableWidth + 1, page.heights[i]));
            }
            paintRow(p, page.rows[i], y, page.heights[i], cut ? RowKind::Cut : RowKind::Whole,
                     lines);
            if (cut)
                p.restore();
            y += page.heights[i];
        }
        for (int i = 0; i < page.fillerRows; ++i) {
            // Filler rows pass row -1; paintRow draws no cells for them, only their edges and
            // bottom lines.
            paintRow(p, -1, y, page.fillerHeight, RowKind::Filler, lines);
            y += page.fillerHeight;
        }
        // Twips are 1/1440 inch; a line wider than 300 twips would bury the cells.
        const double lineWidth = std::clamp<int>(ps.gridLineTwips > 0 ? ps.gridLineTwips : 4, 1, 300) / 15.0;
        // Dividing by 15 turns twips into report pixels (1440 / 96), so the default 4 twips draws
        // at about 0.27 pixels.
        p.setPen(QPen(Qt::black, lineWidth));
        // Flushed before drawing so the last run's vertical lines are included.
        lines.flush();
        p.drawLines(lines.lines.data(), int(lines.lines.size()));
        if (ps.printGridBorders) {
            // The border is three grid widths, at least 1 pixel, from the table's top to the end
            // of its last row or filler.
            p.setPen(QPen(Qt::black, std::max(3 * lineWidth, 1.0)));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(m_columns.front().x, tableTop, m_tableWidth, y - tableTop));
        }
    }
    paintBand(p, false, m_footerBand, index);
    p.restore();
}

} // namespace quantor
