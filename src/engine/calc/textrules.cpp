/*
 * Implements the shared text rules: occurrence counting, digit tests on 1-based positions,
 * bracket-aware replacement, splitting and ASCII lower-casing.
 */
#include "engine/calc/textrules.h"

namespace quantor {

int countOf(QStringView text, QStringView sub) {
    if (sub.isEmpty())
        return 0;
    // Removal takes occurrences left to right without overlap.
    int n = 0;
    // Each search starts past the previous match, so "aaaa" holds "aa" twice.
    for (qsizetype at = text.indexOf(sub); at >= 0; at = text.indexOf(sub, at + sub.size()))
        ++n;
    return n;
}

int firstDigit(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (isAsciiDigit(text[i]))
            return int(i) + 1;
    return -1;
}

bool digitsFrom(QStringView text, int p) {
    // A p of 1 or less starts at the first character; empty text, or a p past the end, gives true.
    for (qsizetype i = std::max(p, 1) - 1; i < text.size(); ++i)
        if (!isAsciiDigit(text[i]))
            return false;
    return true;
}

bool endsWithDigit(QStringView text) { return !text.isEmpty() && isAsciiDigit(text.back()); }

QString replaceOutsideRemarks(QStringView text, QChar ch, QStringView replacement) {
    QString out;
    out.reserve(text.size() + 8);
    // Built back to front, then reversed piecewise: simpler to collect pieces.
    QList<QStringView> pieces;
    int depth = 0;
    // A '[' with no ']' after it drives the depth negative, so every `ch` before it is kept;
    // "x;[y" keeps its ';'.
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const QChar c = text[i];
        if (c == u']')
            ++depth;
        else if (c == u'[')
            --depth;
        if (c == ch && depth == 0)
            pieces.push_back(replacement);
        else
            pieces.push_back(text.mid(i, 1));
    }
    for (qsizetype i = pieces.size() - 1; i >= 0; --i)
        out += pieces[i];
    return out;
}

QStringList splitAt(const QString& text, QChar separator) {
    return text.split(separator, Qt::KeepEmptyParts);
}

QString asciiLower(QStringView text) {
    QString out(text.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Adding 32 maps 'A'..'Z' onto 'a'..'z'; other characters, including non-ASCII capitals,
        // pass unchanged.
        d[i] = QChar(c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c);
    }
    return out;
}

} // namespace quantor
