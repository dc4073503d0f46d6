#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QTextLayout>

class QPainter;
class QRect;
class QSize;
class QColor;

namespace quantor {

// How the text of one cell is set, shared by painting and by measuring row
// heights so that the two always agree. A line break (CR LF, the program's
// line break in cells, or a lone CR or LF) always starts a new line; with
// wrapping on, lines also break where the printed report breaks them
// (print/linebreaks.h: never inside a number). Stateless.
class CellText {
public:
    // Room between a cell's border and its text, at 100 % zoom.
    static constexpr int HorizontalPadding = 2;
    static constexpr int VerticalPadding = 1;

    // The stored text with its line breaks turned into line separators.
    static QString displayText(const QString& stored);
    // True when the display text holds a line separator.
    static bool isMultiLine(const QString& display);
    // The height in pixels that the lines of `display` need at `width`.
    static int height(const QString& display, const QFont& font, int width, bool wrap);
    // The exact height of one line of text wrapped at `width`, laid out as
    // painting lays out text of several lines.
    static qreal layoutHeight(const QString& line, const QFont& font, int width);
    // How many lines one line of text takes wrapped at `width`.
    static int lineCount(const QString& line, const QFont& font, int width);
    // True when `display` shows whole inside `room` (padding taken off).
    static bool fits(const QString& display, const QFont& font, const QSize& room, bool wrap);
    // Paints `display` into `rect` (padding already taken off). Text taller
    // than the rect starts at its top, so that its beginning stays readable;
    // a line that does not fit whole is left out or, cut at its end, ends
    // in "…", never in half a character.
    // `formats` colour parts of the text (rich cells).
    static void draw(QPainter& painter, const QRect& rect, const QString& display,
                     const QFont& font, const QColor& colour, Qt::Alignment alignment, bool wrap,
                     const QList<QTextLayout::FormatRange>& formats = {});
};

} // namespace quantor
