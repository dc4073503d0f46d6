/*
 * Finds the first misplaced operator, bracket or decimal point in a formula's text. It returns a
 * message together with a 1-based position and a width to mark. It first checks the neighbours of
 * each character from the second on, then the text between consecutive dots. When neither check
 * finds anything, it returns a general message with position 0 and width 0.
 */
#include "engine/calc/diagnosis.h"

#include <QStringList>

namespace quantor {

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool oneOf(QChar c, QStringView set) { return set.contains(c); }

QString quoted(QChar c, QStringView rest) {
    return QString(u'"') + c + rest.toString();
}

} // namespace

Diagnosis diagnoseFormula(const QString& formula) {
    QString text = formula;
    // Each of these one-character swaps keeps the text's length, so positions still match what was
    // typed.
    text.replace(u'×', u'*');
    text.replace(u'÷', u'/');
    const int n = int(text.size());
    // 1-based, as the messages and marks count; the end of the text is no character.
    auto at = [&](int i) { return i >= 1 && i <= n ? text[i - 1] : QChar(); };

    // The first character is checked only as the second one's neighbour; past the end, at() gives
    // a null QChar, which matches no set.
    for (int i = 2; i <= n; ++i) {
        const QChar c = at(i), prev = at(i - 1), next = at(i + 1);
        const bool atEnd = i == n;
        if (oneOf(c, u"*+-/")) {
            const QString message = QStringLiteral("多出一个运算符号：\"") + c + u'"';
            if (!isDigit(prev) && !oneOf(prev, u")[]}"))
                return {message, i, 2};
            // A trailing operator is marked one place past it: in "3+", i is 2 and the mark is at
            // 3.
            if (atEnd || (!isDigit(next) && !oneOf(next, u"([]")))
                return {message, i + 1, 2};
        } else if (c == u'(' || c == u'{') {
            if (!oneOf(prev, u"(*+-/[]{"))
                return {quoted(c, u"\"前面应该为运算符号\"+ - * /、(、{\""), i, 1};
            if (atEnd || (!isDigit(next) && !oneOf(next, u"([]{")))
                return {quoted(c, u"\"后面应该为运算符号\"(、{、数字0-9\""), i, 1};
        } else if (c == u')' || c == u'}') {
            if (!isDigit(prev) && !oneOf(prev, u")[]}"))
                return {quoted(c, u"\"前面应该为符号\"）、}、数字0-9\""), i, 1};
            if (!atEnd && !oneOf(next, u")*+-/[]}"))
                return {quoted(c, u"\"后面应该为运算符号\"+ - * / ) }\""), i, 1};
        }
    }

    if (text.contains(u'.')) {
        const QStringList parts = text.split(u'.');
        int dot = int(parts[0].size()) + 1; // position of the dot in front of part 1
        // Only parts with a dot on each side are checked. In "1.3.5", part 1 is "3", which has no
        // operator, so the mark is at position 2 with width 3.
        for (qsizetype k = 1; k + 1 < parts.size(); ++k) {
            const QString& part = parts[k];
            if (!part.contains(u'/') && !part.contains(u'*') && !part.contains(u'-') &&
                !part.contains(u'+'))
                return {QStringLiteral("\"两个小数点之间缺少运算符\"  出现如： 1.3.5  错误"), dot,
                        int(part.size()) + 2};
            dot += int(part.size()) + 1;
        }
    }
    return {QStringLiteral("\"当前计算公式发现错误,程序暂时无法感知？"), 0, 0};
}

} // namespace quantor
