#include "print/linebreaks.h"

#include <QTextLayout>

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

// The x of every position of one line as laid out whole: a line is shaped
// once, and the width of any part of it is a difference of two of them.
class Advances {
public:
    Advances(const QString& line, const QFont& font) : m_line(line), m_layout(line, font) {
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        m_layout.setTextOption(option);
        m_layout.beginLayout();
        m_text = m_layout.createLine();
        m_layout.endLayout();
    }
    qreal total() const { return m_text.naturalTextWidth(); }
    // Of line[from, to), trailing spaces left out.
    qreal width(qsizetype from, qsizetype to) const {
        while (to > from && m_line[to - 1] == u' ')
            --to;
        return m_text.cursorToX(int(to)) - m_text.cursorToX(int(from));
    }

private:
    const QString& m_line;
    QTextLayout m_layout;
    QTextLine m_text;
};

} // namespace

std::vector<qsizetype> lineStarts(const QString& line, qreal width, const QFont& font) {
    std::vector<qsizetype> starts;
    if (line.isEmpty())
        return starts;
    const Advances advances(line, font);
    if (advances.total() <= width)
        return starts;
    qsizetype start = 0, end = 0; // the current line and its end so far
    qsizetype piece = 0;          // start of the next unbreakable piece
    const qsizetype n = line.size();
    while (piece < n) {
        qsizetype next = piece + 1;
        while (next < n && !mayBreakBefore(line, next))
            ++next;
        if (advances.width(start, next) <= width) {
            end = piece = next;
            continue;
        }
        if (end == start) {
            // A piece wider than a line on its own: as many characters as
            // fit, at least one, then the rest of it on the next line.
            qsizetype cut = start + 1;
            if (cut < n && QChar::isLowSurrogate(line[cut].unicode()))
                ++cut;
            while (cut < next) {
                qsizetype after = cut + 1;
                if (after < n && QChar::isLowSurrogate(line[after].unicode()))
                    ++after;
                if (advances.width(start, after) > width)
                    break;
                cut = after;
            }
            if (cut >= next) { // one character wider than the line: it has the line
                end = piece = next;
                continue;
            }
            starts.push_back(cut);
            start = end = piece = cut;
            continue;
        }
        starts.push_back(end);
        start = end; // and the piece is tried again on the new line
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
