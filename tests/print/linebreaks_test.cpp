#include "print/linebreaks.h"
#include "print/reportfonts.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace quantor;
using namespace Qt::StringLiterals;

namespace {

QFont songti() { return ReportFonts::fromSpec(FontSpec{QStringLiteral("宋体"), -12}); }

bool numberPart(QChar c) { return c.isDigit() || c == u'.'; }

} // namespace

// At every width from wider than the formula down to a few characters, no
// line ends inside a number, the lines give back the text, and no line is
// wider than the width unless a single piece is.
TEST(LineBreaks, FormulasBreakOnlyBetweenTheirTerms) {
    const QFont font = songti();
    const QFontMetricsF fm(font);
    const QString formula = QStringLiteral("3.14*0.025*SUM(Z)*0.3");
    const qreal widest = fm.horizontalAdvance(QStringLiteral("0.025*"));
    for (qreal width = fm.horizontalAdvance(formula) + 1; width >= widest; width -= 1) {
        SCOPED_TRACE(width);
        const QStringList lines = wrappedLines(formula, width, font);
        EXPECT_EQ(lines.join(QString()), formula);
        for (qsizetype i = 1; i < lines.size(); ++i)
            EXPECT_FALSE(numberPart(lines[i - 1].back()) && numberPart(lines[i].front()))
                << lines.join(u'|').toStdString();
        for (const QString& line : lines)
            EXPECT_LE(fm.horizontalAdvance(line), width) << line.toStdString();
    }
    // Half an operand wide: only then is a number cut, and nothing is lost.
    const QStringList narrow = wrappedLines(formula, fm.horizontalAdvance(QStringLiteral("0.0")), font);
    EXPECT_GT(narrow.size(), 5);
    EXPECT_EQ(narrow.join(QString()), formula);
}

TEST(LineBreaks, WhereTextBreaks) {
    const QFont font = songti();
    const QFontMetricsF fm(font);
    const struct {
        const char16_t* text;
        const char16_t* widthOf; // the width: of this text
        QStringList lines;
    } cases[] = {
        // Spaces go at the line's end and are not shown.
        {u"洗脸盆 坐便器 洗涤盆", u"坐便器 ", {u"洗脸盆"_s, u"坐便器"_s, u"洗涤盆"_s}},
        // Chinese breaks between characters, but a closing mark stays with its word.
        {u"镀锌钢管，螺纹连接", u"镀锌钢", {u"镀锌钢"_s, u"管，螺"_s, u"纹连接"_s}},
        // A sign stays with its number; a name or number is one piece.
        {u"2*-3.5", u"2*-3.", {u"2*"_s, u"-3.5"_s}},
        {u"DN50镀锌钢管", u"DN50镀", {u"DN50镀"_s, u"锌钢管"_s}},
        {u"", u"x", {QString()}},
        {u"短", u"短", {u"短"_s}},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(wrappedLines(text, fm.horizontalAdvance(QString::fromUtf16(c.widthOf)), font),
                  c.lines);
    }
    // Given line breaks stay; a character that does not fit still takes a line.
    EXPECT_EQ(wrappedLines(QStringLiteral("a\nb"), 100, font), QStringList({u"a"_s, u"b"_s}));
    EXPECT_EQ(wrappedLines(QStringLiteral("中文"), 0, font), QStringList({u"中"_s, u"文"_s}));
    // A character beyond the first plane is never halved.
    const QString wide = QStringLiteral("𠀀𠀁");
    EXPECT_EQ(wrappedLines(wide, 1, font), QStringList({wide.left(2), wide.mid(2)}));
}
