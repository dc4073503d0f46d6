#pragma once

#include <QFont>
#include <QStringList>

#include <vector>

namespace quantor {

// A SUB row lists its items one a line in 计算公式 and their units one a
// line in 单位. Where an item's line wraps, its unit must still stand level
// with the item's first line: both columns are set line by line from the
// tops of the formula's lines.
struct StackedLines {
    std::vector<double> tops;    // from the top of the block
    std::vector<double> heights; // of each line, wrapped lines included
    double total = 0;
};

// The tops of `lines` set one under the other at `width`, wrapping where
// `wraps`, by the rule of wrappedLines.
StackedLines stackLines(const QFont& font, const QStringList& lines, double width, bool wraps);

// Whether a row's formula and unit texts (line breaks as "\n") are a SUB
// table whose units go line by line beside the formula's lines.
bool isSubTable(const QString& formula, const QString& unit);

} // namespace quantor
