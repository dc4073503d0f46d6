/*
 * Keeps one Chinese-locale QCollator per thread with numeric mode on. comparePinyin compares two
 * texts directly, and pinyinRanks turns a list into ranks through one sort key per text.
 */
#include "engine/pinyin/pinyinorder.h"

#include <QCollator>

#include <algorithm>
#include <numeric>

namespace quantor {

namespace {

QCollator makeCollator() {
    QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    // Numeric mode compares runs of digits by their value rather than character by character.
    collator.setNumericMode(true);
    return collator;
}

const QCollator& collator() {
    // Building a collator opens the locale's tables: once per thread.
    thread_local const QCollator c = makeCollator();
    return c;
}

} // namespace

int comparePinyin(QStringView a, QStringView b) { return collator().compare(a, b); }

std::vector<int> pinyinRanks(const std::vector<QString>& texts) {
    std::vector<QCollatorSortKey> keys;
    keys.reserve(texts.size());
    for (const QString& t : texts)
        keys.push_back(collator().sortKey(t));
    std::vector<int> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
    std::vector<int> rank(texts.size());
    // Ranks are dense: place rises by one only where neighbouring keys differ, so ["b", "a", "b"]
    // gives [1, 0, 1].
    int place = 0;
    for (size_t k = 0; k < order.size(); ++k) {
        if (k > 0 && keys[size_t(order[k - 1])].compare(keys[size_t(order[k])]) != 0)
            ++place;
        rank[size_t(order[k])] = place;
    }
    return rank;
}

} // namespace quantor
