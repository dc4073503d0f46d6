#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace quantor {

// Small text rules that several parts of the program share. Positions are
// 1-based where the rule says so, as the users of these rules count.

// (length of text - length without every occurrence) / length of the substring.
int countOf(QStringView text, QStringView sub);
// 1-based position of the first character '0'..'9', or -1.
int firstDigit(QStringView text);
// True when every character from 1-based position p to the end is a digit,
// and when p lies beyond the end.
bool digitsFrom(QStringView text, int p);
bool endsWithDigit(QStringView text);
// Every `ch` outside square brackets becomes `replacement`; the depth is
// counted from the end (+1 at ']', -1 at '['), as printing does.
QString replaceOutsideRemarks(QStringView text, QChar ch, QStringView replacement);
// n separators give n+1 pieces, empty pieces included.
QStringList splitAt(const QString& text, QChar separator);

inline bool isAsciiDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }
// The text with its ASCII letters in lower case (other characters untouched).
QString asciiLower(QStringView text);

} // namespace quantor
