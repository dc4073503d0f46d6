/*
 * Scans a formula cell's text once from left to right, cutting it at each bracketed remark, and
 * hands on just the remark runs as foreground-colour formats for painting.
 */
#include "gui/sheetgrid/remarkruns.h"

namespace quantor {

QList<RemarkRun> RemarkRuns::runs(QStringView text) {
    QList<RemarkRun> result;
    auto add = [&](int start, int end, bool remark) {
        if (end <= start)
            return;
        // A plain stretch joins the plain run before it; remark runs never join, so "[a][b]" stays
        // two remark runs.
        if (!remark && !result.isEmpty() && !result.back().isRemark) {
            result.back().length += end - start;
            return;
        }
        result.push_back({start, end - start, remark});
    };
    const int n = int(text.size());
    int plainStart = 0;
    int i = 0;
    while (i < n) {
        if (text[i] != u'[' || i == n - 1) {
            ++i;
            continue;
        }
        const qsizetype close = text.indexOf(u']', i + 1);
        // With no closing bracket the remark reaches the end: "a[b" gives {0,1,plain} and
        // {1,2,remark}.
        const int end = close < 0 ? n : int(close) + 1;
        add(plainStart, i, false);
        add(i, end, true);
        plainStart = i = end;
    }
    add(plainStart, n, false);
    return result;
}

QList<QTextLayout::FormatRange> RemarkRuns::formats(QStringView text, const QColor& remarkColour) {
    QList<QTextLayout::FormatRange> result;
    for (const RemarkRun& run : runs(text)) {
        if (!run.isRemark)
            continue;
        QTextLayout::FormatRange range;
        range.start = run.start;
        range.length = run.length;
        range.format.setForeground(remarkColour);
        result.push_back(range);
    }
    return result;
}

} // namespace quantor
