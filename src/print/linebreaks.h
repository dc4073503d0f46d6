#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include <vector>

namespace quantor {

// Where a cell's text may wrap, one rule for screen, preview and paper. A
// line breaks after a space, after an operator or separator (* + - / × ÷ = ,
// ;) and before or after a Chinese character, never inside a number or a
// name: "3.14*0.025" may become "3.14*" and "0.025", never "3." and
// "14*0.025". Only a piece wider than the whole width on its own is broken
// between any two characters.

// The positions in `line` (one line, no line breaks) where wrapped lines
// start at `width` in `font`, the first line's 0 left out; empty when the
// line fits. A line's width is the sum of its pieces' widths.
std::vector<qsizetype> lineStarts(const QString& line, qreal width, const QFont& font);

// `text` (lines separated by `separator`) cut into the lines it shows at
// `width`: each given line wrapped, trailing spaces of a wrapped line dropped.
QStringList wrappedLines(const QString& text, qreal width, const QFont& font,
                         QChar separator = u'\n');

} // namespace quantor
