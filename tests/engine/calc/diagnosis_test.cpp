/*
 * Tests diagnoseFormula, which looks through a formula for the first pair of neighbouring
 * characters that may not stand together. It returns a message, plus a position and a length to
 * mark. A formula in which it finds no such pair gets one fallback message and no mark.
 */
#include "engine/calc/diagnosis.h"

#include <gtest/gtest.h>

using namespace quantor;

namespace {

const QString NothingFound = QStringLiteral("\"当前计算公式发现错误,程序暂时无法感知？");

// Builds the message for a surplus operator, with op quoted at its end.
QString operatorMessage(const char* op) {
    return QStringLiteral("多出一个运算符号：\"") + QString::fromUtf8(op) + u'"';
}

} // namespace

TEST(Diagnosis, NamesTheFirstSuspiciousCharacter) {
    const QString twoDots = QStringLiteral("\"两个小数点之间缺少运算符\"  出现如： 1.3.5  错误");
    const struct {
        const char* formula;
        QString message;
        int position, length;
    } cases[] = {
        {"2*+3", operatorMessage("*"), 3, 2},
        {"2+", operatorMessage("+"), 3, 2}, // past the end
        {"a*2", operatorMessage("*"), 2, 2},
        {"2*a", operatorMessage("*"), 3, 2},
        {"SUM(A)*2", QStringLiteral("\"(\"前面应该为运算符号\"+ - * /、(、{\""), 4, 1},
        {"2(3+4)", QStringLiteral("\"(\"前面应该为运算符号\"+ - * /、(、{\""), 2, 1},
        {"2*(a)", QStringLiteral("\"(\"后面应该为运算符号\"(、{、数字0-9\""), 3, 1},
        {"2*{", operatorMessage("*"), 3, 2},
        {"2+({a", QStringLiteral("\"{\"后面应该为运算符号\"(、{、数字0-9\""), 4, 1},
        {"(3+)", operatorMessage("+"), 4, 2},
        {"(3*2+a)", operatorMessage("+"), 6, 2},
        {"(3+4)5", QStringLiteral("\")\"后面应该为运算符号\"+ - * / ) }\""), 5, 1},
        {"{2}a", QStringLiteral("\"}\"后面应该为运算符号\"+ - * / ) }\""), 3, 1},
        {"a)", QStringLiteral("\")\"前面应该为符号\"）、}、数字0-9\""), 2, 1},
        {"1.3.5", twoDots, 2, 3},
        {"2+1.35.7", twoDots, 4, 4},
        {"1.2+3.4.5", twoDots, 6, 3},
        {"2×+3", operatorMessage("*"), 3, 2},
    };
    // Message, position and length are all checked exactly. The × sign in the last case is
    // reported as *, giving the same result as 2*+3.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        const Diagnosis d = diagnoseFormula(QString::fromUtf8(c.formula));
        EXPECT_EQ(d.message, c.message);
        EXPECT_EQ(d.position, c.position);
        EXPECT_EQ(d.length, c.length);
    }
}

TEST(Diagnosis, FormulasWithoutNeighbourFaultsGetTheFinalMessage) {
    // These include "", "abc" and a bracketed note. None has two neighbours the checker rejects,
    // so each gets NothingFound and marked() is false.
    for (const char* formula : {"(3+4)", "2×3", "3.5*2", "1.2+3.4", "{(2+3)*4}/5", "[外墙]2*3",
                                "abc", "", "-3+2", "2÷4", "(1.5+2.5)*3"}) {
        SCOPED_TRACE(formula);
        const Diagnosis d = diagnoseFormula(QString::fromUtf8(formula));
        EXPECT_EQ(d.message, NothingFound);
        EXPECT_FALSE(d.marked());
    }
}
