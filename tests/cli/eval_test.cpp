/*
 * Tests the eval command: one formula in, one JSON line out. The line holds the display form, the
 * working text actually computed, and a value or an error. Wrong usage exits with ExitUsage,
 * prints nothing on stdout and mentions usage on stderr.
 */
#include "tests/cli/clirunner.h"

#include <gtest/gtest.h>

using namespace quantor::cli;

TEST(CliEval, PrintsDisplayWorkingAndValue) {
    // Full-width brackets and × become ( ) and * in the working text, and bracketed notes drop
    // out. --var names match regardless of case. A formula that is only a note has an empty
    // working text and value. suj is shown as SUJ[统筹小计] but does not compute. A break and quotes
    // are escaped in the display, while the working text loses the break.
    const struct {
        QStringList args;
        const char16_t* line;
    } cases[] = {
        {{QStringLiteral("（1+2）×3[外墙]")},
         u"{\"display\": \"(1+2)×3[外墙]\", \"working\": \"(1+2)*3\", \"value\": \"9\"}\n"},
        {{QStringLiteral("--pattern"), QStringLiteral("0.#"), QStringLiteral("1.25")},
         u"{\"display\": \"1.25\", \"working\": \"1.25\", \"value\": \"1.3\"}\n"},
        {{QStringLiteral("--var"), QStringLiteral("A12=2.5"), QStringLiteral("--var"),
          QStringLiteral("b3=4"), QStringLiteral("a12*2+B3")},
         u"{\"display\": \"a12*2+B3\", \"working\": \"a12*2+B3\", \"value\": \"9\"}\n"},
        {{QStringLiteral("[待定]")},
         u"{\"display\": \"[待定]\", \"working\": \"\", \"value\": \"\"}\n"},
        {{QStringLiteral("2*3]x[")},
         u"{\"display\": \"2*3]x[\", \"working\": \"2*3]x[\", \"error\": \"公式错误\"}\n"},
        {{QStringLiteral("suj")},
         u"{\"display\": \"SUJ[统筹小计]\", \"working\": \"SUJ\", \"error\": \"公式错误\"}\n"},
        {{QStringLiteral("-2*3")},
         u"{\"display\": \"-2*3\", \"working\": \"-2*3\", \"value\": \"-6\"}\n"},
        {{QStringLiteral("1+2\r\n\"x\"")},
         u"{\"display\": \"1+2\\r\\n\\\"x\\\"\", \"working\": \"1+2\\\"x\\\"\", \"error\": "
         u"\"公式错误\"}\n"},
    };
    for (const auto& c : cases) {
        QStringList args{QStringLiteral("eval")};
        args += c.args;
        SCOPED_TRACE(args.join(u' ').toStdString());
        const CliResult r = runCli(args);
        EXPECT_EQ(r.status, ExitOk);
        EXPECT_EQ(r.out, QString::fromUtf16(c.line));
    }
}

TEST(CliEval, WrongUsageExitsTwo) {
    // The cases are a missing formula, a --var whose value is not a number, an unknown option, two
    // formulas, an unknown command and no arguments at all.
    for (const QStringList& args : {
             QStringList{QStringLiteral("eval")},
             QStringList{QStringLiteral("eval"), QStringLiteral("--var"), QStringLiteral("A=x"),
                         QStringLiteral("A")},
             QStringList{QStringLiteral("eval"), QStringLiteral("--bogus"), QStringLiteral("1")},
             QStringList{QStringLiteral("eval"), QStringLiteral("1"), QStringLiteral("2")},
             QStringList{QStringLiteral("frobnicate")},
             QStringList{},
         }) {
        const CliResult r = runCli(args);
        EXPECT_EQ(r.status, ExitUsage) << args.join(u' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.contains(QStringLiteral("usage")));
    }
}
