#include "engine/calc/aggregates.h"

#include "engine/calc/normalise.h"
#include "engine/calc/sheettext.h"
#include "engine/calc/subtotals.h"
#include "engine/calc/textrules.h"
#include "engine/calc/variabletable.h"

#include <charconv>

namespace quantor {

namespace {

// The argument of a call: between the first "(" and the first ")" of the
// whole text. The call's name is taken to stand right before that "(", so
// the replaced span runs from there through the ")".
struct Call {
    bool found = false; // there is a "("
    QString argument;
    qsizetype spanStart = 0, spanEnd = 0; // [start, end)
};

Call findCall(const QString& text, qsizetype nameLength) {
    Call c;
    const qsizetype open = text.indexOf(u'(');
    if (open < 0)
        return c;
    c.found = true;
    const qsizetype close = text.indexOf(u')');
    if (close > open)
        c.argument = text.mid(open + 1, close - open - 1);
    c.spanStart = std::max<qsizetype>(0, open - nameLength);
    c.spanEnd = close >= 0 ? close + 1 : text.size();
    if (c.spanEnd < c.spanStart)
        c.spanEnd = c.spanStart;
    return c;
}

QString replaceSpan(const QString& text, const Call& c, const QString& with) {
    return text.left(c.spanStart) + with + text.mid(c.spanEnd);
}

std::optional<long long> wholeNumber(QStringView text) {
    bool ok = false;
    const long long v = text.toLongLong(&ok);
    return ok ? std::optional<long long>(v) : std::nullopt;
}

// Matching rule of SUMJ and SUMJA: exact when X ends with a digit, otherwise
// X followed by digits only (or nothing). Letter case counts.
bool matchesRuleA(const QString& name, const QString& x) {
    if (endsWithDigit(x))
        return name == x;
    if (!name.startsWith(x))
        return false;
    for (qsizetype i = x.size(); i < name.size(); ++i)
        if (!isAsciiDigit(name[i]))
            return false;
    return true;
}

// SUMU / SUMD: the N rows right above or below, as displayed.
bool expandNeighbourSum(QString& text, int row, const Sheet& d, NumberPattern pattern,
                        int direction, Expansion::Status& status, AggregateReads* reads) {
    const Call c = findCall(text, 4);
    if (!c.found || c.argument.isEmpty()) {
        status = Expansion::SumError;
        return false;
    }
    if (!endsWithDigit(c.argument)) {
        status = Expansion::Stop;
        return false;
    }
    const long long n = wholeNumber(c.argument).value_or(0);
    double sum = 0;
    for (long long k = 1; k <= n; ++k) {
        const long long f = row + direction * k;
        if (f < 1 || f >= d.rowCount())
            break;
        if (reads)
            reads->rows.push_back(int(f));
        sum += double(cellNumber(d, detailcol::Quantity, int(f)));
    }
    text = replaceSpan(text, c, formatNumber(sum, pattern));
    return true;
}

// SUMJ (upward) and SUMJA (downward): rows whose variable matches, until a
// row whose formula holds the stop word.
bool expandBlockSum(QString& text, int row, const Sheet& d, int nameLength, int direction,
                    QStringView stopWord, Expansion::Status& status, AggregateReads* reads) {
    const Call c = findCall(text, nameLength);
    if (!c.found || c.argument.isEmpty()) {
        status = Expansion::SumError;
        return false;
    }
    QString terms = QStringLiteral("{0");
    for (int f = row + direction; f >= 1 && f < d.rowCount(); f += direction) {
        const QString& formula = d.text(detailcol::Formula, f);
        if (formula.contains(stopWord))
            break;
        if (!matchesRuleA(d.text(detailcol::Variable, f), c.argument))
            continue;
        if (reads)
            reads->rows.push_back(f);
        const QString& q = d.text(detailcol::Quantity, f);
        if (formula.isEmpty() || q.isEmpty())
            terms += QStringLiteral("+0");
        else
            appendQuantityTerm(terms, q);
    }
    terms += u'}';
    text = replaceSpan(text, c, terms);
    return true;
}

// The shortest text the evaluator reads back as exactly `v`, in braces.
QString exactNumber(long double v) {
    char buf[64];
    const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    return u'{' + QString::fromLatin1(buf, end - buf) + u'}';
}

// SUM(X): every row whose variable matches X (exactly when X ends with a
// digit, as a prefix otherwise) and whose quantity is not empty.
// SUM(P:M): the names P, prefix(k0+1) … prefix(M) for the evaluator.
bool expandSum(QString& text, const Sheet& d, VariableTable& variables,
               Expansion::Status& status, AggregateReads* reads) {
    const Call c = findCall(text, 3);
    if (!c.found || c.argument.isEmpty()) {
        status = Expansion::SumError;
        return false;
    }
    const qsizetype colon = c.argument.indexOf(u':');
    if (colon < 0) {
        const std::shared_ptr<const SumTerms> sum = variables.sumOf(d, c.argument);
        if (reads)
            reads->sums.push_back(c.argument);
        text = replaceSpan(text, c, sum->value ? exactNumber(*sum->value) : sum->text);
        return true;
    }
    const QString p = c.argument.left(colon);
    const QStringView m = QStringView(c.argument).mid(colon + 1);
    const int digit = firstDigit(p);
    const auto k0 = digit > 0 && digitsFrom(p, digit) ? wholeNumber(QStringView(p).mid(digit - 1))
                                                      : std::nullopt;
    const auto last = wholeNumber(m);
    if (!k0 || !last || *last - *k0 > MaxSumRange) {
        status = Expansion::SumError;
        return false;
    }
    const long long from = *k0 + 1, to = *last;
    const QString stem = p.left(digit - 1);
    QString result = u'{' + p;
    for (long long k = from; k <= to; ++k)
        result += u'+' + stem + QString::number(k);
    result += u'}';
    text = replaceSpan(text, c, result);
    return true;
}

} // namespace

Expansion expandAggregates(const QString& working, int row, Sheet& d, NumberPattern pattern,
                           VariableTable& variables, AggregateReads* reads) {
    Expansion out;
    // Every name expanded here starts so; most formulas hold none.
    if (!working.contains(u"SU")) {
        out.text = finishExpansion(working);
        return out;
    }
    QString text = working;
    if (text.contains(u"SUB")) {
        runSubBlock(d, row, pattern);
        return out; // empty: a SUB row has no value of its own
    }
    if (text.contains(u"SUJ"))
        text = runSujBlock(d, row, pattern);

    Expansion::Status status = Expansion::Ok;
    auto failed = [&] {
        out.status = status;
        out.text = status == Expansion::Stop ? working : QString();
        return out;
    };
    if (text.contains(u"SUMU") && !expandNeighbourSum(text, row, d, pattern, -1, status, reads))
        return failed();
    if (text.contains(u"SUMD") && !expandNeighbourSum(text, row, d, pattern, +1, status, reads))
        return failed();
    if (text.contains(u"SUMJA") &&
        !expandBlockSum(text, row, d, 5, +1, u"SUMJA", status, reads))
        return failed();
    if (text.contains(u"SUMJ") && !expandBlockSum(text, row, d, 4, -1, u"SUMJ", status, reads))
        return failed();
    while (text.contains(u"SUM"))
        if (!expandSum(text, d, variables, status, reads))
            return failed();
    out.text = finishExpansion(text);
    return out;
}

} // namespace quantor

