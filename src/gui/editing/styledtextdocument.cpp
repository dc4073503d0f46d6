/*
 * Converts between StyledText (paragraphs of formatted runs) and a QTextDocument in both
 * directions, and chains that conversion to the RTF reader and writer. Loading clears the document
 * and rebuilds it block by block. Saving walks blocks and fragments and turns each fragment's char
 * format, resolved against the default font, back into a TextFormat. Sizes travel as half-points,
 * and alignment goes through two small mapping functions.
 */
#include "gui/editing/styledtextdocument.h"

#include "engine/fileformat/rtf/rtfreader.h"
#include "engine/fileformat/rtf/rtfwriter.h"

#include <QColor>
#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

namespace quantor {

namespace {

Qt::Alignment qtAlignment(Alignment a) {
    switch (a) {
    case Alignment::Centre: return Qt::AlignHCenter;
    case Alignment::Right: return Qt::AlignRight;
    case Alignment::Justify: return Qt::AlignJustify;
    // Left, and any value not listed, falls through to AlignLeft.
    case Alignment::Left: break;
    }
    return Qt::AlignLeft;
}

Alignment alignmentOf(Qt::Alignment a) {
    // Checked in the order centre, right, justify; a value with none of these flags reads back as
    // Left.
    if (a & Qt::AlignHCenter)
        return Alignment::Centre;
    if (a & Qt::AlignRight)
        return Alignment::Right;
    if (a & Qt::AlignJustify)
        return Alignment::Justify;
    return Alignment::Left;
}

QTextCharFormat charFormat(const TextFormat& f) {
    QTextCharFormat c;
    if (!f.family.isEmpty())
        c.setFontFamilies({f.family});
    // Half-points become points; for example, 21 half-points give 10.5 pt.
    c.setFontPointSize(f.halfPoints / 2.0);
    c.setForeground(QColor(colourRed(f.colour), colourGreen(f.colour), colourBlue(f.colour)));
    c.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
    c.setFontItalic(f.italic);
    c.setFontUnderline(f.underline);
    return c;
}

// A pixel size counts at 96 pixels per inch, as the notes' default font is given.
int halfPointsOf(const QFont& font) {
    // A point size wins. Otherwise pixels are converted at 0.75 points each, so the 13-pixel notes
    // font gives 13*0.75*2 = 19.5, rounded to 20. A font with neither size gives 24 (12 pt). Every
    // result is at least 1.
    if (font.pointSizeF() > 0)
        return std::max(1, int(std::lround(font.pointSizeF() * 2)));
    if (font.pixelSize() > 0)
        return std::max(1, int(std::lround(font.pixelSize() * 72.0 / 96.0 * 2)));
    return 24;
}

TextFormat textFormat(const QTextCharFormat& c, const QFont& base) {
    // resolve fills properties the character leaves unset from the document's default font, so
    // weight, italic and underline fall back to the base.
    const QFont font = c.font().resolve(base);
    TextFormat f;
    f.family = font.families().value(0, font.family());
    // A size set on the character wins. A pixel size times 1.5 is the same 96-dpi conversion, so
    // 13 px becomes 20 half-points. Otherwise the base font's size is used.
    f.halfPoints = c.hasProperty(QTextFormat::FontPointSize) && c.fontPointSize() > 0
                       ? std::max(1, int(std::lround(c.fontPointSize() * 2)))
                       : c.hasProperty(QTextFormat::FontPixelSize) && c.intProperty(QTextFormat::FontPixelSize) > 0
                       ? std::max(1, int(std::lround(c.intProperty(QTextFormat::FontPixelSize) * 1.5)))
                       : halfPointsOf(base);
    // A character with no foreground brush is stored as black.
    const QColor colour = c.foreground().style() == Qt::NoBrush ? QColor(Qt::black)
                                                                : c.foreground().color();
    f.colour = rgbColour(colour.red(), colour.green(), colour.blue());
    f.bold = font.weight() >= QFont::DemiBold;
    f.italic = font.italic();
    f.underline = font.underline();
    return f;
}

} // namespace

QFont notesFont() {
    QFont f(QStringLiteral("宋体"));
    f.setPixelSize(13);
    return f;
}

void setStyledText(QTextDocument& document, const StyledText& text) {
    document.clear();
    QTextCursor cursor(&document);
    const QList<TextParagraph>& paragraphs = text.paragraphs();
    for (qsizetype p = 0; p < paragraphs.size(); ++p) {
        QTextBlockFormat block;
        block.setAlignment(qtAlignment(paragraphs[p].alignment));
        // A cleared document still holds one empty block. The first paragraph therefore takes that
        // block's format; inserting a new block instead would leave an empty first line.
        if (p == 0)
            cursor.setBlockFormat(block);
        else
            cursor.insertBlock(block);
        for (const TextRun& run : paragraphs[p].runs)
            cursor.insertText(run.text, charFormat(run.format));
    }
}

StyledText styledText(const QTextDocument& document) {
    StyledText out;
    const QFont base = document.defaultFont();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // Each block after the first starts a new paragraph, and setLastAlignment then gives that
        // paragraph this block's alignment.
        if (block != document.begin())
            out.endParagraph(out.paragraphs().last().alignment);
        out.setLastAlignment(alignmentOf(block.blockFormat().alignment()));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            QString t = fragment.text();
            t.remove(QChar::ObjectReplacementCharacter); // images and other objects
            out.append(t, textFormat(fragment.charFormat(), base));
        }
    }
    return out;
}

void setRtf(QTextDocument& document, const QByteArray& bytes) {
    setStyledText(document, RtfReader::read(bytes));
}

QByteArray rtf(const QTextDocument& document) {
    return RtfWriter::write(styledText(document));
}

} // namespace quantor
