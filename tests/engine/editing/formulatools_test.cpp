/*
 * Checks the formula helpers. These are the function list, whose picked entry is appended to the
 * editor text, and the wrapping of a formula in a prefix and suffix. That wrapping is also applied
 * to a range of detail rows as one undo step that the calculation evaluates.
 */
#include "tests/engine/editing/editingfixture.h"

#include "engine/editing/formulatools.h"

using namespace quantor;

TEST(FunctionList, PickingAnEntryAppendsItsFunction) {
    const QStringList& entries = functionListEntries();
    // Thirty-seven entries, three of them separator lines drawn with "─". The others pad the
    // function name and follow it with a full-width colon and a description.
    ASSERT_EQ(entries.size(), 37);
    EXPECT_EQ(entries[7], QStringLiteral("SUB      ：对后面的N行按\"部位\"求小计 "));
    EXPECT_EQ(entries[8], QStringLiteral("SUJ      ：对后面的N行按\"项目名称\"统筹小计     "));
    EXPECT_EQ(entries.filter(QStringLiteral("─")).size(), 3);

    const struct {
        const char* editor;
        int entry;
        const char* result; // nullptr: nothing happens
    } cases[] = {
        {"2*", 5, "2*SUMU(N)"},
        {"", 1, "SUM(X)"},
        {" 3+ ", 10, "3+()"}, // no colon: taken whole
        {"2*", 26, "2*X^2"},
        {"A", 8, "ASUJ"},
        {"2*", 0, nullptr},
        {"2*", 13, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // The editor text is trimmed before the function is appended, so " 3+ " becomes "3+".
        // Entries 0 and 13 give a null QString, which stands for nothing happening.
        const QString r = pickFunction(QString::fromUtf8(c.editor), entries[c.entry]);
        if (c.result)
            EXPECT_EQ(r, QString::fromUtf8(c.result));
        else
            EXPECT_TRUE(r.isNull());
    }
}

TEST(FormulaAffixes, AddsTextBeforeAndAfter) {
    const struct {
        FormulaAffixes a;
        const char* formula;
        const char* result;
    } cases[] = {
        {{true, QStringLiteral("2*"), false, {}, true}, "3+4", "2*(3+4)"},
        {{true, QStringLiteral("2*"), true, QStringLiteral("*1.1"), true}, "3+4", "(2*(3+4))*1.1"},
        {{false, QStringLiteral("2*"), true, QStringLiteral(" *1.1 "), true}, "3+4", "(3+4)*1.1"},
        {{true, QStringLiteral(" 2*"), true, QStringLiteral("*1.1"), false}, "3+4", "2*3+4*1.1"},
        {{true, QStringLiteral("  "), true, {}, true}, "3+4", "3+4"}, // empty after trimming
        {{true, QStringLiteral("2*"), false, {}, false}, "", "2*"},
    };
    // By the cases, the fields are: prefix on, prefix, suffix on, suffix, brackets. Affixes are
    // trimmed, and an affix that is empty after trimming adds nothing. With brackets, the formula
    // is bracketed before the prefix and the result bracketed again before the suffix, so 3+4
    // becomes (2*(3+4))*1.1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        EXPECT_EQ(addAffixes(QString::fromUtf8(c.formula), c.a), QString::fromUtf8(c.result));
    }
}

class FormulaAffixRows : public ToolsFixture {};

TEST_F(FormulaAffixRows, EveryRowOfTheSelectionIsOneUndoStep) {
    type(detailcol::Formula, 1, "3+4");
    type(detailcol::Formula, 3, "5");
    // Clearing the history first means the count below is of the affix step alone.
    history.clear();
    // Rows 1 to 3 each get the prefix, the empty row 2 included. Row 1's Subtotal goes from 7 to
    // 14, and one undo restores all three rows and the old result.
    addAffixesToRows(history, 1, 3, {true, QStringLiteral("2*"), false, {}, true});
    EXPECT_EQ(at(detailcol::Formula, 1), QStringLiteral("2*(3+4)"));
    EXPECT_EQ(at(detailcol::Formula, 2), QStringLiteral("2*()")); // empty rows too
    EXPECT_EQ(at(detailcol::Formula, 3), QStringLiteral("2*(5)"));
    EXPECT_EQ(sub(1), QStringLiteral("14")); // evaluated
    EXPECT_EQ(history.undoCount(), 1);
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(at(detailcol::Formula, 1), QStringLiteral("3+4"));
    EXPECT_EQ(at(detailcol::Formula, 2), QString());
    EXPECT_EQ(sub(1), QStringLiteral("7"));
}
