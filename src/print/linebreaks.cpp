#include "print/linebreaks.h"

#include <QFontMetricsF>

#include <utility>

namespace quantor {

namespace {

bool isWide(char16_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || QChar::isHighSurrogate(c);
}

// Marks that close a phrase stay with what precedes them, marks that open
// one with what follows.
bool isClosing(char16_t c) {
    return QStringView(u")]}%,.;:!?，。、；：？！）》」』】〕…’”％").contains(QChar(c));
}

bool isOpening(char16_t c) { return QStringView(u"([{（《「『【〔‘“").contains(QChar(c)); }

bool isOperator(char16_t c) { return QStringView(u"*+-/×÷=,;，；、").contains(QChar(c)); }

// Whether a line may break between line[i - 1] and line[i].
bool mayBreakBefore(const QString& line, qsizetype i) {
    const char16_t prev = line[i - 1].unicode(), cur = line[i].unicode();
    if (QChar::isLowSurrogate(cur) || cur == u' ')
        return false;
    if (prev == u' ')
        return true;
    if (isClosing(cur) || isOpening(prev))
        return false;
    if (isOperator(prev)) {
        // A sign ("*-2", "(+3") belongs to its number.
        if ((prev == u'-' || prev == u'+') && (i < 2 || isOperator(line[i - 2].unicode()) ||
                                                isOpening(line[i - 2].unicode())))
            return false;
        return true;
    }
    return isWide(prev) || isWide(cur);
}

// Widths of the parts of a line: a piece is measured alone, a character by
// its advance (no shaping), and a line is the sum of its pieces.
class Advances {
public:
    Advances(const QString& line, const QFont& font) : m_line(line), m_fm(font) {}
    // Of line[from, to), without and with its trailing spaces.
    std::pair<qreal, qreal> piece(qsizetype from, qsizetype to) const {
        qsizetype end = to;
        while (end > from && m_line[end - 1] == u' ')
            --end;
        const qreal bare = of(from, end);
        return {bare, bare + (to - end) * m_fm.horizontalAdvance(u' ')};
    }
    qreal of(qsizetype from, qsizetype to) const {
        if (to - from == 1)
            return m_fm.horizontalAdvance(m_line[from]);
        return m_fm.horizontalAdvance(m_line.mid(from, to - from));
    }

private:
    const QString& m_line;
    QFontMetricsF m_fm;
};

} // namespace

std::vector<qsizetype> lineStarts(const QString& line, qreal width, const QFont& font) {
    std::vector<qsizetype> starts;
    if (line.isEmpty())
        return starts;
    const Advances advances(line, font);
    const qsizetype n = line.size();
    qsizetype start = 0;  // of the current line
    qreal used = 0;       // its width so far, trailing spaces included
    qsizetype piece = 0;  // start of the next unbreakable piece
    while (piece < n) {
        qsizetype next = piece + 1;
        while (next < n && !mayBreakBefore(line, next))
            ++next;
        const auto [bare, full] = advances.piece(piece, next);
        if (used + bare <= width) {
            used += full;
            piece = next;
            continue;
        }
        if (piece > start) { // the piece starts the next line
            starts.push_back(piece);
            start = piece;
            used = 0;
            continue;
        }
        // A piece wider than a line on its own: as many characters as fit,
        // at least one, then the rest of it on the next line.
        qsizetype cut = piece;
        qreal w = 0;
        while (cut < next) {
            const qsizetype after =
                cut + (cut + 1 < n && QChar::isLowSurrogate(line[cut + 1].unicode()) ? 2 : 1);
            const qreal add = advances.of(cut, after);
            if (cut > piece && w + add > width)
                break;
            w += add;
            cut = after;
        }
        if (cut >= next) { // one character wider than the line: it has the line
            used = full;
            piece = next;
            continue;
        }
        starts.push_back(cut);
        start = piece = cut;
        used = 0;
    }
    return starts;
}

QStringList wrappedLines(const QString& text, qreal width, const QFont& font, QChar separator) {
    QStringList out;
    for (const QString& line : text.split(separator)) {
        qsizetype from = 0;
        for (qsizetype start : lineStarts(line, width, font)) {
            QString part = line.mid(from, start - from);
            while (part.endsWith(u' '))
                part.chop(1);
            out.push_back(part);
            from = start;
        }
        out.push_back(line.mid(from));
    }
    return out;
}

} // namespace quantor
