/*
 * Tests normaliseFormula, which turns typed text into a display text and a working text, and
 * finishExpansion, which makes the working text ready for FormulaEvaluator. The display text keeps
 * the user's signs while fixing brackets, leading dots and known function names. The working text
 * also swaps braces for parentheses, pi for its value, % for *0.01 and ÷ for /, and drops closed
 * bracketed notes, spaces and CR LF pairs. convertSignsWhileTyping swaps signs during editing
 * without changing the length.
 */
#include "engine/calc/formulaevaluator.h"
#include "engine/calc/normalise.h"
#include "engine/sheet/numberformat.h"

#include <gtest/gtest.h>

using namespace quantor;

namespace {

struct Case {
    const char16_t* typed;
    const char16_t* display;
    const char16_t* working; // after the final conversion of the expansion
};

} // namespace

TEST(Normalise, DisplayAndWorkingTexts) {
    // Brackets are balanced by adding at the end or at the start. A closed [note] is dropped from
    // the working text, while a ] before its [ or a [ left open stays. Lower-case pi becomes a
    // number but PI stays a name. Only the known prefixes are upper-cased, so summer gives SUMmer.
    const Case cases[] = {
        {u"（1+2）×3", u"(1+2)×3", u"(1+2)*3"},
        {u"2*(3+4", u"2*(3+4)", u"2*(3+4)"},
        {u"1+2)*3", u"(1+2)*3", u"(1+2)*3"},
        {u"((1", u"((1))", u"((1))"},
        {u"{1+2}*SUM(A)", u"{1+2}*SUM(A)", u"(1+2)*SUM(A)"},
        {u"｛1+2*3", u"{1+2*3}", u"(1+2*3)"},
        {u"3.2*pi", u"3.2*pi", u"3.2*3.141592653589"},
        {u"3.2*PI", u"3.2*PI", u"3.2*PI"},
        {u"pi+PI", u"pi+PI", u"3.141592653589+3.141592653589"},
        {u"50%", u"50%", u"50*0.01"},
        {u"2*3[二层]", u"2*3[二层]", u"2*3"},
        {u"2*3]x[", u"2*3]x[", u"2*3]x["},
        {u"[a]2[b]*3[c", u"[a]2[b]*3[c", u"2*3[c"},
        {u"suj", u"SUJ[统筹小计]", u"SUJ"},
        {u"Suj ", u"SUJ ", u"SUJ"},
        {u"[待定]", u"[待定]", u""},
        {u".5*2", u"0.5*2", u"0.5*2"},
        {u"3*.5", u"3*0.5", u"3*0.5"},
        {u"a.5", u"a0.5", u"a0.5"},
        {u"1.5", u"1.5", u"1.5"},
        {u"2。5", u"2.5", u"2.5"},
        {u"sum(a)+sumj(b)+sumja(c)+sumu(3)+sumd(2)", u"SUM(a)+SUMJ(b)+SUMJA(c)+SUMU(3)+SUMD(2)",
         u"SUM(a)+SUMJ(b)+SUMJA(c)+SUMU(3)+SUMD(2)"},
        {u"sub", u"SUB", u"SUB"},
        {u"summer*sub1", u"SUMmer*SUB1", u"SUMmer*SUB1"},
        {u"sumud", u"SUMUd", u"SUMUd"},
        {u"1 + 2", u"1 + 2", u"1+2"},
        {u"1+2\r\n*3", u"1+2\r\n*3", u"1+2*3"},
        {u"1+2\n*3", u"1+2\n*3", u"1+2\n*3"},
        {u"6÷2", u"6÷2", u"6/2"},
        // A character outside the BMP (and outside GBK) passes through untouched.
        {u"2*3[\U00020000]", u"2*3[\U00020000]", u"2*3"},
        {u"\U00020000", u"\U00020000", u"\U00020000"},
    };
    for (const Case& c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        SCOPED_TRACE(typed.toStdString());
        const NormalisedFormula n = normaliseFormula(typed);
        EXPECT_EQ(n.display, QString::fromUtf16(c.display));
        EXPECT_EQ(finishExpansion(n.working), QString::fromUtf16(c.working));
    }
}

TEST(Normalise, TypedFormulasEvaluate) {
    const struct {
        const char16_t* typed;
        const char* value; // empty: fails
    } cases[] = {
        {u"（1+2）×3", "9"},       {u"2*(3+4", "14"},      {u"3.2*pi", "10.053"},
        {u"3.2*PI", ""},            {u"50%", "0.5"},        {u"2*3[二层]", "6"},
        {u"2*3]x[", ""},            {u"3×2÷4", "1.5"},      {u".5*2", "1"},
        {u"(3.6+2.4)*2*3.0[外墙]", "36"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.typed).toStdString());
        FormulaEvaluator calc;
        calc.setFormula(finishExpansion(normaliseFormula(QString::fromUtf16(c.typed)).working));
        const auto v = calc.evaluate();
        // An empty expected string means evaluation must fail. 3.2*PI fails this way, because PI
        // stays a name the evaluator does not know.
        if (*c.value) {
            ASSERT_TRUE(v.has_value());
            // With DefaultPattern, 3.2 * 3.141592653589 = 10.0530... shows as 10.053.
            // (3.6+2.4)*2*3.0 shows as 36 once the [外墙] note is gone.
            EXPECT_EQ(formatNumber(*v, DefaultPattern), QString::fromLatin1(c.value));
        } else {
            EXPECT_FALSE(v.has_value());
        }
    }
}

TEST(Normalise, SignConversionWhileTyping) {
    const QString typed = QStringLiteral("2*3/4");
    EXPECT_EQ(convertSignsWhileTyping(typed, false, false), typed);
    // The first flag swaps * for ×, and the second swaps / for ÷.
    EXPECT_EQ(convertSignsWhileTyping(typed, true, false), QStringLiteral("2×3/4"));
    EXPECT_EQ(convertSignsWhileTyping(typed, false, true), QStringLiteral("2*3÷4"));
    const QString both = convertSignsWhileTyping(typed, true, true);
    EXPECT_EQ(both, QStringLiteral("2×3÷4"));
    EXPECT_EQ(both.size(), typed.size()); // the caret keeps its place
}
