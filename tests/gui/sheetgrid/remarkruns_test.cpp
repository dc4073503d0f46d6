#include "gui/sheetgrid/remarkruns.h"

#include <gtest/gtest.h>

using namespace quantor;

namespace {

struct RunCase {
    const char16_t* text;
    QList<RemarkRun> runs;
};

} // namespace

TEST(RemarkRuns, RemarkRuns) {
    const RunCase cases[] = {
        {u"", {}},
        {u"2*3", {{0, 3, false}}},
        {u"2*3[外墙]", {{0, 3, false}, {3, 4, true}}},
        {u"[外墙]2*3", {{0, 4, true}, {4, 3, false}}},
        {u"1[a]+2[b]", {{0, 1, false}, {1, 3, true}, {4, 2, false}, {6, 3, true}}},
        {u"[]", {{0, 2, true}}},
        // Without a closing bracket the rest is a remark ...
        {u"2*3[未完", {{0, 3, false}, {3, 3, true}}},
        // ... but a "[" as the very last character is plain text.
        {u"4.5+3.2[", {{0, 8, false}}},
        {u"[", {{0, 1, false}}},
        // A remark ends at the first "]" after its "[", nested or not.
        {u"a[b[c]d]e", {{0, 1, false}, {1, 5, true}, {6, 3, false}}},
        {u"x]y[z]", {{0, 3, false}, {3, 3, true}}},
        {u"1[a]\r\n2", {{0, 1, false}, {1, 3, true}, {4, 3, false}}},
    };
    for (const RunCase& c : cases)
        EXPECT_EQ(RemarkRuns::runs(QString::fromUtf16(c.text)), c.runs)
            << QString::fromUtf16(c.text).toStdString();
}

TEST(RemarkRuns, FormatsColourOnlyTheRemarks) {
    const auto formats = RemarkRuns::formats(u"2*3[外墙]+1[x", Qt::red);
    ASSERT_EQ(formats.size(), 2);
    EXPECT_EQ(formats[0].start, 3);
    EXPECT_EQ(formats[0].length, 4);
    EXPECT_EQ(formats[1].start, 9);
    EXPECT_EQ(formats[1].length, 2);
    EXPECT_EQ(formats[0].format.foreground().color(), QColor(Qt::red));
}
