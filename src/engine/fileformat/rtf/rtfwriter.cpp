#include "engine/fileformat/rtf/rtfwriter.h"

#include "engine/fileformat/gbk.h"

#include <QStringEncoder>

#include <algorithm>

namespace quantor {

namespace {

// Appends one byte as an RTF hex escape with lowercase digits: 0xC4 becomes \'c4.
void hexByte(QByteArray& out, uchar b) {
    static const char digits[] = "0123456789abcdef";
    out += "\\'";
    out += digits[b >> 4];
    out += digits[b & 15];
}

class Escaper {
public:
    explicit Escaper(QByteArray& out) : out_(out) {}

    // After \plain a reader may have reset its skip count: state it again.
    void forgetSkip() { skip_ = -1; }

    void text(QStringView s) {
        for (qsizetype i = 0; i < s.size(); ++i) {
            const QChar c = s[i];
            const char16_t u = c.unicode();
            // These three characters are RTF syntax, so each is written with a backslash before
            // it.
            if (u == u'\\' || u == u'{' || u == u'}') {
                out_ += '\\';
                out_ += char(u);
            } else if (u == u'\t') {
                out_ += "\\tab ";
            } else if (u == 0x2028 || u == u'\n') {
                out_ += "\\line ";
            } else if (u >= 0x20 && u < 0x80) {
                out_ += char(u);
            } else if (u < 0x20) {
                continue; // other control characters are no text
            } else if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
                // The pair's fallback follows its second half only.
                setSkip(0);
                unicode(u);
                ++i;
                character(s.sliced(i - 1, 2), s[i].unicode());
            } else {
                character(s.sliced(i, 1), u);
            }
        }
    }

private:
    void character(QStringView whole, char16_t last) {
        QByteArray fallback = gbk_.encode(whole);
        if (fallback.isEmpty() || fallback.size() > 4)
            fallback = "?";
        setSkip(int(fallback.size()));
        unicode(last);
        for (char b : fallback)
            hexByte(out_, uchar(b));
    }
    void unicode(char16_t u) {
        out_ += "\\u";
        out_ += QByteArray::number(int(qint16(u)));
        out_ += ' ';
    }
    void setSkip(int n) {
        if (n == skip_)
            return;
        out_ += "\\uc" + QByteArray::number(n) + ' ';
        skip_ = n;
    }

    QByteArray& out_;
    int skip_ = 1;
    // The thread's encoder: making one per character, or per text, is slow.
    QStringEncoder& gbk_ = gbkEncoder();
};

} // namespace

QByteArray RtfWriter::write(const StyledText& text, const QString& defaultFamily) {
    // The default family sits at index 0, so \deff0 and every run with an empty family use it.
    QStringList families{defaultFamily};
    QList<Colour> colours;
    for (const TextParagraph& p : text.paragraphs())
        for (const TextRun& r : p.runs) {
            if (!r.format.family.isEmpty() && !families.contains(r.format.family))
                families.append(r.format.family);
            if (!colours.contains(r.format.colour))
                colours.append(r.format.colour);
        }

    QByteArray out = "{\\rtf1\\ansi\\ansicpg936\\deff0\\uc1\n{\\fonttbl";
    for (qsizetype f = 0; f < families.size(); ++f) {
        out += "{\\f" + QByteArray::number(f) + "\\fnil\\fcharset134 ";
        Escaper(out).text(families[f]);
        out += ";}";
    }
    // The colour table opens with an empty entry, so the colour at list index i is written as
    // \cf(i+1). The first colour found therefore becomes \cf1.
    out += "}\n{\\colortbl;";
    for (Colour c : colours)
        out += "\\red" + QByteArray::number(colourRed(c)) + "\\green" +
               QByteArray::number(colourGreen(c)) + "\\blue" + QByteArray::number(colourBlue(c)) +
               ';';
    out += "}\n";

    Escaper escaper(out);
    for (const TextParagraph& p : text.paragraphs()) {
        out += "\\pard";
        switch (p.alignment) {
        // \pard already resets paragraph properties to left alignment, so Left adds nothing.
        case Alignment::Left: break;
        case Alignment::Centre: out += "\\qc"; break;
        case Alignment::Right: out += "\\qr"; break;
        case Alignment::Justify: out += "\\qj"; break;
        }
        for (const TextRun& r : p.runs) {
            // A run made only of control characters other than tab and newline would write nothing
            // but its format, so it is left out.
            const bool writable = std::any_of(r.text.cbegin(), r.text.cend(), [](QChar c) {
                return c.unicode() >= 0x20 || c == u'\t' || c == u'\n';
            });
            if (!writable)
                continue;
            const TextFormat& f = r.format;
            // The collection pass added every non-empty family to families, so indexOf finds it
            // here.
            const qsizetype font = f.family.isEmpty() ? 0 : families.indexOf(f.family);
            // \fs is in half points, like TextFormat's sizes: 24 gives 12 pt.
            out += "\\plain\\f" + QByteArray::number(font) + "\\fs" +
                   QByteArray::number(f.halfPoints) + "\\cf" +
                   QByteArray::number(colours.indexOf(f.colour) + 1);
            if (f.bold)
                out += "\\b";
            if (f.italic)
                out += "\\i";
            if (f.underline)
                out += "\\ul";
            out += ' ';
            escaper.forgetSkip();
            escaper.text(r.text);
        }
        out += "\\par\n";
    }
    out += "}\n";
    return out;
}

} // namespace quantor
