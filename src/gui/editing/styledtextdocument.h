#pragma once

#include "engine/fileformat/rtf/styledtext.h"

#include <QByteArray>

class QFont;
class QTextDocument;

namespace quantor {

// Between the notes' styled text and a rich-text editor's document: fonts,
// sizes, colours, bold, italic, underline and paragraph alignment travel,
// everything else the editor may hold (images, tables, lists) leaves only
// its text. Characters without a size of their own get that of the
// document's default font.
void setStyledText(QTextDocument& document, const StyledText& text);
StyledText styledText(const QTextDocument& document);

// The same through Rich Text Format bytes, as the notes are stored.
void setRtf(QTextDocument& document, const QByteArray& rtf);
QByteArray rtf(const QTextDocument& document);

// The notes' default font: "宋体", 13 pixels high.
QFont notesFont();

} // namespace quantor
