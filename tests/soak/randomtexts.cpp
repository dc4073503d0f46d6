/*
 * Produces random texts for the soak run: cell texts and shorter dialog box texts. SoakRandom
 * draws them from a fixed list of edge cases, from formulas pieced together at random, from plain
 * numbers and from very long strings.
 */
#include "tests/soak/randomtexts.h"

#include "tests/soak/soakrandom.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace {

// The list is built once on first use and then shared. It mixes formulas, broken brackets,
// overflowing and zero-division sums, tabs, newlines, an empty string, format specifiers and
// characters outside the basic plane.
const QStringList& fixedTexts() {
    static const QStringList texts = {
        u"1.25*2"_s, u"SUM(A)"_s, u"[备注]3+"_s, u"(("_s, u"A1=2"_s, u"SUB"_s, u"SUJ"_s,
        u"3+4*(2-1)"_s, u"2×3÷4"_s, u"[长度]12.5*[根数]4"_s, u"10/0"_s, u"1e308*1e308"_s,
        u"-0"_s, u"0.000001"_s, u"))"_s, u"[]"_s, u"{1+2}"_s, u"L=3.5"_s, u"L*2"_s,
        u"镀锌钢管 DN25"_s, u"闸阀 Z41T-10 DN50"_s, u"米"_s, u"个"_s, u"8-1"_s, u"8-88"_s,
        u"C8-123"_s, u"=1+1"_s, u"SUM("_s, u"SQRT(16)"_s, u"PI()*0.05^2"_s, u"1+"_s,
        u"×÷"_s, u"\t"_s, u"a\tb\tc"_s, u"第一行\n第二行"_s, u" "_s, QString(),
        u"%d%s%n"_s, u"𠀀𠀁"_s, u"給排水"_s,
    };
    return texts;
}

// A formula of numbers, signs, brackets and remarks, valid or not.
QString builtFormula(SoakRandom& r) {
    static const QStringList parts = {u"1"_s, u"2.5"_s, u"100"_s, u"0"_s, u"+"_s, u"-"_s,
                                      u"*"_s, u"/"_s, u"×"_s, u"("_s, u")"_s, u"[备注]"_s,
                                      u"L"_s, u"^2"_s, u"."_s, u"SUM(A)"_s};
    QString f;
    // Pieces are joined with no separator, so a dot or bracket can land anywhere and the result
    // need not parse.
    const int n = r.between(1, 12);
    for (int i = 0; i < n; ++i)
        f += r.pick(parts);
    return f;
}

QString longText(SoakRandom& r) {
    const QString unit = r.chance(50) ? u"1.5+"_s : u"很长的说明文字"_s;
    // Repeating the unit between 200 and 3000 times and appending 1 gives thousands of characters;
    // with the 1.5+ unit the text stays a sum.
    return unit.repeated(r.between(200, 3000)) + u"1"_s;
}

} // namespace

QString randomCellText(SoakRandom& r) {
    const int kind = r.below(100);
    if (kind < 45)
        return r.pick(fixedTexts());
    if (kind < 80)
        return builtFormula(r);
    if (kind < 95)
        return QString::number(r.between(-1000, 100000) / 100.0);
    return longText(r);
}

QString randomBoxText(SoakRandom& r) {
    const int kind = r.below(100);
    if (kind < 50)
        return r.pick(fixedTexts());
    if (kind < 90)
        return QString::number(r.between(-100, 100000));
    return longText(r);
}
