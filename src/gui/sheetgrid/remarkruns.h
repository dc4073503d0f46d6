#pragma once

#include <QColor>
#include <QList>
#include <QStringView>
#include <QTextLayout>

namespace quantor {

// One stretch of a formula cell's text: a bracketed remark or plain text.
struct RemarkRun {
    int start = 0;
    int length = 0;
    bool isRemark = false;
    bool operator==(const RemarkRun&) const = default;
};

// The rich cell of formula columns: remarks in square brackets are painted in
// the comment colour. A remark runs from a "[" through the next "]"; a "["
// without a closing "]" makes the rest of the text a remark, but a "[" that
// is the very last character is plain text. Stateless; the grid paints
// through it every cell of a column whose rich flag is set.
class RemarkRuns {
public:
    // The runs covering `text` in order; adjacent plain runs are merged.
    static QList<RemarkRun> runs(QStringView text);
    // The runs as text formats for painting: the remarks in `remarkColour`.
    static QList<QTextLayout::FormatRange> formats(QStringView text, const QColor& remarkColour);
};

} // namespace quantor
