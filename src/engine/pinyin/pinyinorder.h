#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace quantor {

// The order in which names and codes are listed for a person: Chinese in
// pinyin order by the platform's collation (ICU through QCollator), runs of
// digits by their numbers, so that 8-91 comes before 8-230 and 10-150.
// Negative, zero or positive like strcmp. Usable from one thread at a time
// per thread (each thread keeps its own collator).
int comparePinyin(QStringView a, QStringView b);

inline bool pinyinLess(QStringView a, QStringView b) { return comparePinyin(a, b) < 0; }

// The place of each text in that order (equal texts share a place), from
// one sort key per text: much cheaper than comparing pairs for many texts.
std::vector<int> pinyinRanks(const std::vector<QString>& texts);

} // namespace quantor
