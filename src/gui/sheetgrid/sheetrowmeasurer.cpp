#include "gui/sheetgrid/sheetrowmeasurer.h"

#include "engine/sheet/shownstyle.h"
#include "gui/sheetgrid/celltext.h"

#include <QFontMetrics>
#include <QTextLayout>

#include <cmath>

#include <algorithm>

namespace quantor {

int zoomedPixels(int pixels, int zoom) {
    if (pixels <= 0)
        return 0;
    return std::max(1, int(std::lround(pixels * zoom / 100.0)));
}

int SheetRowMeasurer::textWidth(int columnWidth, int zoom) {
    // Padding on both sides and the grid line at the right.
    return zoomedPixels(columnWidth, zoom) - 2 * zoomedPixels(CellText::HorizontalPadding, zoom) - 1;
}

const SheetRowMeasurer::Kind& SheetRowMeasurer::kindOf(const Sheet& sheet, int col,
                                                        int row) const {
    // Styles are never changed in place, only added: the cache holds while
    // the sheet, its font and its number of styles stay the same.
    if (m_kindsSheet != &sheet || !(m_kindsFont == sheet.font()) ||
        m_kindsStyles != sheet.styleCount() || m_kindsZoom != sheet.zoom()) {
        m_kinds.clear();
        m_kindsSheet = &sheet;
        m_kindsFont = sheet.font();
        m_kindsStyles = sheet.styleCount();
        m_kindsZoom = sheet.zoom();
    }
    const quint64 key = (quint64(quint32(col)) << 42) | (quint64(sheet.rowStyle(row)) << 21) |
                        quint64(sheet.cellStyleId(col, row));
    auto it = m_kinds.find(key);
    if (it == m_kinds.end()) {
        const CellStyle style = shownStyle(sheet, col, row);
        Kind k;
        k.font = m_fonts.font(sheet, style, sheet.zoom());
        k.wraps = style.wraps();
        const QFontMetrics fm(k.font);
        k.lineHeight = fm.height() + 2 * zoomedPixels(CellText::VerticalPadding, sheet.zoom());
        const QString twoLines = QStringLiteral("中") + QChar::LineSeparator + QStringLiteral("中");
        QTextLayout layout(twoLines, k.font);
        layout.beginLayout();
        qreal y = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(1000);
            y += line.height();
        }
        layout.endLayout();
        k.layoutLine = y / 2;
        k.maxCharWidth = std::max(fm.maxWidth(), fm.height());
        k.wideWidth = std::max(fm.horizontalAdvance(QChar(0x4E2D)), fm.horizontalAdvance(QChar(0xFF37)));
        for (int c = 0; c < 128; ++c)
            k.ascii[size_t(c)] = quint8(std::clamp(fm.horizontalAdvance(QChar(c)), 0, 255));
        it = m_kinds.insert(key, k);
    }
    return *it;
}

int SheetRowMeasurer::Kind::widthBound(const QString& text) const {
    int w = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // Other scripts may be wider than a Chinese character: no bound then.
        w += u < 128 ? ascii[u] : (u >= 0x2E80 && u < 0xFFF0 ? wideWidth : maxCharWidth);
    }
    return w + 1; // rounding of fractional advances
}

int SheetRowMeasurer::rowHeight(const Sheet& sheet, int row) const {
    const int zoom = sheet.zoom();
    int needed = 0; // zoomed
    // Data rows show the row number in the fixed columns, not their text.
    const int firstCol = row < sheet.fixedRows() ? 0 : sheet.fixedColumns();
    for (int col = firstCol; col < sheet.columnCount(); ++col) {
        const QString& text = sheet.text(col, row);
        if (text.isEmpty() || sheet.isColumnHidden(col) || sheet.columnWidth(col) <= 0)
            continue;
        const Kind& k = kindOf(sheet, col, row);
        const int width = textWidth(sheet.columnWidth(col), zoom);
        const bool oneLine = !text.contains(u'\n') && !text.contains(u'\r');
        if (oneLine && (!k.wraps || text.size() * k.maxCharWidth <= width ||
                        k.widthBound(text) <= width)) {
            needed = std::max(needed, k.lineHeight);
            continue;
        }
        // Line by line: most lines show whole, and only a line that may not
        // fit its column is laid out to count its wrapped lines.
        qreal height = 0;
        qsizetype start = 0;
        for (qsizetype i = 0; i <= text.size(); ++i) {
            if (i < text.size() && text[i] != u'\n' && text[i] != u'\r')
                continue;
            const QString line = text.mid(start, i - start);
            if (!k.wraps || line.size() * k.maxCharWidth <= width || k.widthBound(line) <= width)
                height += k.layoutLine;
            else
                height += k.layoutLine * CellText::lineCount(line, k.font, width);
            if (i + 1 < text.size() && text[i] == u'\r' && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
        needed = std::max(needed, int(std::ceil(height)) +
                                      2 * zoomedPixels(CellText::VerticalPadding, zoom));
    }
    // Back to the sheet's pixels, rounded up so that the zoomed row holds it.
    return std::max(sheet.defaultRowHeight(), (needed * 100 + zoom - 1) / zoom);
}

} // namespace quantor
