#include "engine/calc/normalise.h"

#include "engine/calc/textrules.h"

#include <algorithm>

namespace quantor {

namespace {

QChar upper(QChar c) { return c.unicode() >= u'a' && c.unicode() <= u'z' ? QChar(c.unicode() - 32) : c; }
bool is(QChar c, char16_t lowerLetter) { return c.unicode() == lowerLetter || c.unicode() == lowerLetter - 32; }

// Appends "(" or ")" until the counts agree; only when either occurs.
void balance(QString& text, QChar open, QChar close) {
    const qsizetype opens = text.count(open);
    const qsizetype closes = text.count(close);
    if (opens == 0 && closes == 0)
        return;
    if (opens < closes)
        text.prepend(QString(closes - opens, open));
    else if (closes < opens)
        text.append(QString(opens - closes, close));
}

// "sum", "sumj", "sumja", "sumu", "sumd", "sub" and "suj" in capitals, wherever
// they stand. The replacements only change letter case and none of the names
// can overlap itself, so one pass over the text gives the same result as one
// replace-all per name in their order.
void capitaliseFunctionNames(QString& text) {
    if (!text.contains(u"su", Qt::CaseInsensitive))
        return; // no copy of a text shared with its cell
    QChar* d = text.data();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i + 2 < n; ++i) {
        if (!is(d[i], u's') || !is(d[i + 1], u'u'))
            continue;
        const QChar third = d[i + 2];
        if (is(third, u'b') || is(third, u'j')) {
            d[i] = u'S', d[i + 1] = u'U', d[i + 2] = upper(third);
        } else if (is(third, u'm')) {
            d[i] = u'S', d[i + 1] = u'U', d[i + 2] = u'M';
            if (i + 3 < n) {
                const QChar fourth = d[i + 3];
                if (is(fourth, u'j')) {
                    d[i + 3] = u'J';
                    if (i + 4 < n && is(d[i + 4], u'a'))
                        d[i + 4] = u'A';
                } else if (is(fourth, u'u') || is(fourth, u'd')) {
                    d[i + 3] = upper(fourth);
                }
            }
        }
    }
}

bool needsLeadingZero(const QString& text, qsizetype i) {
    return text[i] == u'.' && (i == 0 || !isAsciiDigit(text[i - 1]));
}

void insertLeadingZeros(QString& text) {
    qsizetype i = 0;
    while (i < text.size() && !needsLeadingZero(text, i))
        ++i;
    if (i == text.size())
        return;
    QString out;
    out.reserve(text.size() + 4);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (needsLeadingZero(text, i))
            out += u'0';
        out += text[i];
    }
    text = out;
}

void removeRemarks(QString& text) {
    for (;;) {
        const qsizetype open = text.indexOf(u'[');
        const qsizetype close = text.indexOf(u']');
        if (open < 0 || close < 0 || close < open)
            return;
        text.remove(open, close - open + 1);
    }
}

} // namespace

NormalisedFormula normaliseFormula(const QString& cellText) {
    // Each step copies the text only when it changes it: most formulas
    // stay shared with their cells.
    QString t = cellText;
    const auto fullWidth = [](QChar c) {
        return c == u'（' || c == u'）' || c == u'。' || c == u'｛' || c == u'｝';
    };
    if (std::any_of(t.cbegin(), t.cend(), fullWidth)) {
        QChar* d = t.data();
        for (qsizetype i = 0; i < t.size(); ++i) {
            switch (d[i].unicode()) {
            case u'（': d[i] = u'('; break;
            case u'）': d[i] = u')'; break;
            case u'。': d[i] = u'.'; break;
            case u'｛': d[i] = u'{'; break;
            case u'｝': d[i] = u'}'; break;
            default: break;
            }
        }
    }
    balance(t, u'(', u')');
    balance(t, u'{', u'}');
    capitaliseFunctionNames(t);
    if (t == u"SUJ")
        t = QStringLiteral("SUJ[统筹小计]");
    insertLeadingZeros(t);

    NormalisedFormula out;
    out.display = t;

    // The circle constant only when the user wrote "pi" in lower case.
    if (t.contains(u"pi"))
        t.replace(QStringLiteral("pi"), QStringLiteral("3.141592653589"), Qt::CaseInsensitive);
    if (t.contains(u' '))
        t.remove(u' ');
    if (t.contains(u'%'))
        t.replace(u'%', QStringLiteral("*0.01"));
    if (t.contains(u"\r\n"))
        t.remove(QStringLiteral("\r\n"));
    removeRemarks(t);
    out.working = t;
    return out;
}

QString finishExpansion(QString text) {
    // Most formulas hold none of these: their text is not copied.
    const auto converted = [](QChar c) {
        return c == u'{' || c == u'}' || c == u'×' || c == u'÷';
    };
    const qsizetype first = std::find_if(text.cbegin(), text.cend(), converted) - text.cbegin();
    if (first == text.size())
        return text;
    QChar* d = text.data();
    for (qsizetype i = first; i < text.size(); ++i) {
        switch (d[i].unicode()) {
        case u'{': d[i] = u'('; break;
        case u'}': d[i] = u')'; break;
        case u'×': d[i] = u'*'; break;
        case u'÷': d[i] = u'/'; break;
        default: break;
        }
    }
    return text;
}

QString convertSignsWhileTyping(const QString& editorText, bool autoMulSign, bool autoDivSign) {
    QString t = editorText;
    if (autoMulSign && t.contains(u'*'))
        t.replace(u'*', u'×');
    if (autoDivSign && t.contains(u'/'))
        t.replace(u'/', u'÷');
    return t;
}

} // namespace quantor
