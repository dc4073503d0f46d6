#pragma once

#include "engine/sheet/colour.h"

#include <QList>
#include <QString>

namespace quantor {

// The look of one run of text. Sizes are in half points, as the notes files
// keep them; an empty family means the notes' default font.
struct TextFormat {
    QString family;
    int halfPoints = 24;
    Colour colour = 0; // 0x00BBGGRR, black by default
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const TextFormat&) const = default;
};

struct TextRun {
    QString text; // U+2028 stands for a line break inside the paragraph
    TextFormat format;

    bool operator==(const TextRun&) const = default;
};

enum class Alignment { Left, Centre, Right, Justify };

struct TextParagraph {
    QList<TextRun> runs;
    Alignment alignment = Alignment::Left;

    bool operator==(const TextParagraph&) const = default;
};

// Styled text as the project notes hold it: paragraphs of runs. A plain value
// with no display; the notes window converts it to and from its editor, the
// RTF reader and writer to and from bytes. Never empty: a text has at least
// one (possibly empty) paragraph.
class StyledText {
public:
    StyledText();

    const QList<TextParagraph>& paragraphs() const { return paragraphs_; }
    QList<TextParagraph>& paragraphs() { return paragraphs_; }

    // Adds `text` in `format` to the last paragraph, joining the last run
    // when it has the same format.
    void append(const QString& text, const TextFormat& format);
    // Ends the last paragraph with `alignment` and starts a new one.
    void endParagraph(Alignment alignment);
    void setLastAlignment(Alignment alignment) { paragraphs_.last().alignment = alignment; }

    // Paragraphs joined by '\n', line breaks as '\n'.
    QString plainText() const;
    bool isEmpty() const;

    static StyledText fromPlainText(const QString& text, const TextFormat& format = {});

    bool operator==(const StyledText&) const = default;

private:
    QList<TextParagraph> paragraphs_;
};

} // namespace quantor
