/*
 * Builds and flattens StyledText. append adds text to the last paragraph, merging it into the last
 * run when the format is equal, and endParagraph closes that paragraph and opens another. The list
 * therefore always ends with an open paragraph that receives further text.
 */
#include "engine/fileformat/rtf/styledtext.h"

namespace quantor {

StyledText::StyledText() : paragraphs_(1) {}

void StyledText::append(const QString& text, const TextFormat& format) {
    // Empty text adds nothing, so append never creates an empty run.
    if (text.isEmpty())
        return;
    QList<TextRun>& runs = paragraphs_.last().runs;
    if (!runs.isEmpty() && runs.last().format == format)
        runs.last().text += text;
    else
        runs.append(TextRun{text, format});
}

void StyledText::endParagraph(Alignment alignment) {
    paragraphs_.last().alignment = alignment;
    paragraphs_.append(TextParagraph{});
}

QString StyledText::plainText() const {
    QString out;
    for (qsizetype p = 0; p < paragraphs_.size(); ++p) {
        if (p > 0)
            out += u'\n';
        for (const TextRun& run : paragraphs_[p].runs)
            out += run.text;
    }
    out.replace(QChar(0x2028), u'\n');
    return out;
}

bool StyledText::isEmpty() const {
    for (const TextParagraph& p : paragraphs_)
        for (const TextRun& r : p.runs)
            if (!r.text.isEmpty())
                return false;
    // With no text at all, a single paragraph counts as empty, but two or more mean blank lines
    // were entered. After one endParagraph with no text, this returns false.
    return paragraphs_.size() <= 1;
}

StyledText StyledText::fromPlainText(const QString& text, const TextFormat& format) {
    StyledText out;
    QString t = text;
    // CRLF is replaced first so it becomes one break, not two. The lone CRs left over are then
    // treated as breaks: "a\r\nb\rc" gives three lines.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    // Control characters other than tabs are no text of the notes.
    t.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t' && c != u'\n'; });
    // Each line becomes a paragraph. A trailing '\n' gives a final empty paragraph, and an empty
    // text gives a single empty one.
    const QStringList lines = t.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out.endParagraph(Alignment::Left);
        out.append(lines[i], format);
    }
    return out;
}

} // namespace quantor
