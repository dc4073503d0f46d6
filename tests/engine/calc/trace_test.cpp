#include "tests/engine/calc/calcfixture.h"

#include "engine/calc/trace.h"

using namespace quantor;

namespace {

std::vector<std::pair<int, int>> rowsAndDepths(const std::vector<TracedRow>& list) {
    std::vector<std::pair<int, int>> out;
    for (const TracedRow& t : list)
        out.emplace_back(t.row, t.depth);
    return out;
}

using Pairs = std::vector<std::pair<int, int>>;

} // namespace

class TraceTest : public CalcFixture {};

// A chain A -> B -> C with a sum over both: direct and transitive lists,
// each row at its nearest distance.
TEST_F(TraceTest, DirectAndTransitive) {
    load("\t\t管道\tm\t2\t\t\t\tA\n"
         "\t\t管道\tm\tA*2\t\t\t\tB\n"
         "\t\t管道\tm\tB+1\n"
         "\t\t合计\tm\tA+B\n");
    calc.fullRecalculation();
    const DependencyGraph& g = calc.currentDependencies();
    RowTrace t = traceRow(g, doc.detail, 1, false);
    EXPECT_EQ(rowsAndDepths(t.readers), (Pairs{{2, 1}, {4, 1}}));
    EXPECT_TRUE(t.reads.empty());
    EXPECT_EQ(t.self.variable, u8("A"));
    t = traceRow(g, doc.detail, 1, true);
    EXPECT_EQ(rowsAndDepths(t.readers), (Pairs{{2, 1}, {3, 2}, {4, 1}}));
    t = traceRow(g, doc.detail, 3, true);
    EXPECT_EQ(rowsAndDepths(t.reads), (Pairs{{1, 2}, {2, 1}}));
    EXPECT_EQ(t.reads[1].value, u8("4"));
    EXPECT_TRUE(t.cycle.empty());
    EXPECT_TRUE(traceRow(g, doc.detail, 0, true).reads.empty());
    EXPECT_TRUE(traceRow(g, doc.detail, doc.detail.rowCount(), true).reads.empty());
}

// A cycle is named whether the trace is direct or transitive; a row that
// reads itself is a cycle of one.
TEST_F(TraceTest, Cycles) {
    load("\t\t管道\tm\tC+1\t\t\t\tA\n"
         "\t\t管道\tm\tA*2\t\t\t\tB\n"
         "\t\t管道\tm\tB+1\t\t\t\tC\n"
         "\t\t管道\tm\tA\n"
         "\t\t管道\tm\tD+1\t\t\t\tD\n");
    calc.fullRecalculation();
    EXPECT_EQ(calc.cyclicRows(), (std::vector<int>{1, 2, 3, 5}));
    const DependencyGraph& g = calc.currentDependencies();
    for (bool transitive : {false, true}) {
        EXPECT_EQ(traceRow(g, doc.detail, 2, transitive).cycle, (std::vector<int>{1, 2, 3}));
        EXPECT_TRUE(traceRow(g, doc.detail, 4, transitive).cycle.empty());
        EXPECT_EQ(traceRow(g, doc.detail, 5, transitive).cycle, (std::vector<int>{5}));
    }
}

// With real-time calculation off an edit leaves the graph behind: the
// trace asks for the current one.
TEST_F(TraceTest, GraphFollowsEditsWithoutRealTimeCalculation) {
    load("\t\t管道\tm\t2\t\t\t\tA\n"
         "\t\t管道\tm\t3\n");
    calc.fullRecalculation();
    calc.settings().realTimeCalc = false;
    type(5, 2, "A*3");
    const RowTrace t = traceRow(calc.currentDependencies(), doc.detail, 2, false);
    EXPECT_EQ(rowsAndDepths(t.reads), (Pairs{{1, 1}}));
}
