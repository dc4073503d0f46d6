/*
 * Checks the fixed tables behind the formula input helpers: toolbar buttons, keypad keys, the
 * symbol grid and the special symbols. It also checks the pure text insertion the keypad uses, and
 * the heading list built from a detail sheet's code and name columns. The tables are checked at
 * sample indices rather than in full, so an edit that shifts entries within a group shows up as a
 * wrong caption or inserted text.
 */
#include "engine/calculators/inputaids.h"

#include "engine/document/columns.h"
#include "engine/document/document.h"

#include <gtest/gtest.h>

using namespace quantor;
using namespace quantor::inputaids;

namespace {

QString u8(const char* s) {
    return QString::fromUtf8(s);
}

} // namespace

TEST(InputAids, ToolbarAndKeypadTables) {
    const QList<SymbolButton> b = toolbarButtons();
    // The size is written as group sizes that sum to 44, so index 43 is the last button.
    ASSERT_EQ(b.size(), 9 + 5 + 4 + 10 + 16);
    // pair marks buttons that insert an opening and closing pair, such as "()".
    const struct {
        int index;
        const char* caption;
        const char* inserts;
        bool pair;
    } buttons[] = {{0, "（", "(", false},      {2, "（）", "()", true}, {3, "[ ]", "[]", true},
                   {4, "{ }", "{}", true},     {7, "×", "*", false},    {8, "÷", "/", false},
                   {9, " m ", "m", false},     {13, " t ", "t", false}, {18, " 0 ", "0", false},
                   {43, "系统", "系统", false}};
    for (const auto& c : buttons) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(b[c.index].caption, u8(c.caption));
        EXPECT_EQ(b[c.index].inserts, u8(c.inserts));
        EXPECT_EQ(b[c.index].pair, c.pair);
    }

    const QList<KeypadKey> k = keypadKeys();
    ASSERT_EQ(k.size(), 24);
    EXPECT_EQ(k[15].caption, u8("×"));
    EXPECT_EQ(k[15].inserts, u8("*"));
    EXPECT_EQ(k[18].inserts, u8("()"));
    EXPECT_EQ(k[20].hint, u8("退格键"));
    EXPECT_EQ(k[20].action, KeypadKey::Backspace);
    EXPECT_EQ(k[23].action, KeypadKey::Enter);
}

TEST(InputAids, SymbolTable) {
    const QStringList s = symbolTable();
    ASSERT_EQ(s.size(), SymbolColumns * SymbolRows);
    EXPECT_EQ(s[0], u8("①"));
    EXPECT_EQ(s[16], u8("Ⅶ"));
    EXPECT_EQ(s[5 * 17 + 12], u8("KL"));
    EXPECT_EQ(s[11 * 17], u8("∩ "));
    EXPECT_EQ(s[217], u8("轴"));
    // The first 218 slots must each hold one character, except the two two-character entries
    // checked above. Every slot after them must be empty, and filled counts the first kind.
    int filled = 0;
    for (int i = 0; i < s.size(); ++i) {
        if (i < 218) {
            EXPECT_FALSE(s[i].isEmpty()) << i;
            if (s[i] != u8("KL") && s[i] != u8("∩ ")) {
                EXPECT_EQ(s[i].size(), 1) << i;
            }
            ++filled;
        } else {
            EXPECT_TRUE(s[i].isEmpty()) << i;
        }
    }
    EXPECT_EQ(filled, 218);
    const QList<SpecialSymbol> special = specialSymbols();
    ASSERT_EQ(special.size(), 15);
    // The fifth special symbol is three ideographic spaces (U+3000).
    EXPECT_EQ(special[4].symbol, QString(3, QChar(0x3000)));
    EXPECT_EQ(special[14].symbol, u8("÷"));
}

TEST(InputAids, KeypadInsertion) {
    const struct {
        const char* text;
        int caret;
        const char* inserted;
        const char* result;
        int newCaret;
    } cases[] = {
        {"1+2", 2, "()", "1+()2", 4}, // the caret ends after the pair
        {"", 0, "7", "7", 1},
        {"12", 99, "*", "12*", 3},
        {"12", -1, "-", "-12", 1},
    };
    // Carets outside the text are clamped: 99 on "12" acts as 2, and -1 acts as 0. The new caret
    // lands after everything inserted.
    for (const auto& c : cases) {
        const KeypadInsertion r = keypadInsert(u8(c.text), c.caret, u8(c.inserted));
        EXPECT_EQ(r.text, u8(c.result));
        EXPECT_EQ(r.caret, c.newCaret);
    }
}

// Only one- and two-star rows that have a name appear. The three-star row, the star row without a
// name and the "* " row are left out. The unnamed chapter at row 5 does not replace the earlier
// chapter name, so row 6 still gets that chapter name as its prefix.
TEST(InputAids, HeadingList) {
    Document doc;
    Sheet& s = doc.detail;
    auto row = [&](int r, const char* mark, const char* name) {
        s.setText(detailcol::Code, r, u8(mark));
        s.setText(detailcol::Name, r, u8(name));
    };
    row(1, "*", "给水工程");
    row(2, "**", "管道");
    row(3, "***", "小节");
    row(4, "", "普通行");
    row(5, "*", "");
    row(6, "**", "管道");
    row(7, "* ", "带空格");
    // Two 管道 under one chapter stay alike in text; each keeps its own row.
    EXPECT_EQ(headings(s), (QList<Heading>{{u8("给水工程"), 1}, {u8("给水工程 管道"), 2},
                                           {u8("给水工程 管道"), 6}}));
}
