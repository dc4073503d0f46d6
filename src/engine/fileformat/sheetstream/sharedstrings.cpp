#include "engine/fileformat/sheetstream/sharedstrings.h"

#include <QHashFunctions>

#include <cstring>

namespace quantor {

namespace {
// Seeded per process, as QHash is, so that a crafted file cannot make every
// text land in one place.
quint32 hashOf(const QString& text) {
    return quint32(qHash(QStringView(text), QHashSeed::globalSeed()));
}

// Most repeats of a text in a sheet share its data: those need no compare.
bool sameText(const QString& a, const QString& b) {
    return a.size() == b.size() &&
           (a.constData() == b.constData() ||
            std::memcmp(a.constData(), b.constData(), size_t(a.size()) * sizeof(QChar)) == 0);
}
} // namespace

SharedStrings::SharedStrings() {
    rehash(64);
    findOrAdd(QString());
}

void SharedStrings::rehash(size_t slotCount) {
    if (m_hashes.size() != size_t(m_texts.size())) { // after dropLookup
        m_hashes.clear();
        for (const QString& text : m_texts)
            m_hashes.push_back(hashOf(text));
    }
    m_slots.assign(slotCount, 0);
    const size_t mask = slotCount - 1;
    for (size_t i = 0; i < m_hashes.size(); ++i) {
        size_t at = m_hashes[i] & mask;
        while (m_slots[at] != 0)
            at = (at + 1) & mask;
        m_slots[at] = quint32(i + 1);
    }
}

quint32 SharedStrings::findOrAdd(const QString& text) {
    // At most half full, so that probes stay short.
    if (size_t(m_texts.size() + 1) * 2 > m_slots.size()) {
        size_t count = 64;
        while (count < size_t(m_texts.size() + 1) * 2)
            count *= 2;
        rehash(count);
    }
    const size_t mask = m_slots.size() - 1;
    const quint32 hash = hashOf(text);
    size_t at = hash & mask;
    while (const quint32 slot = m_slots[at]) {
        if (m_hashes[slot - 1] == hash && sameText(m_texts[qsizetype(slot - 1)], text))
            return slot - 1;
        at = (at + 1) & mask;
    }
    const quint32 index = quint32(m_texts.size());
    m_texts.append(text);
    m_hashes.push_back(hash);
    m_slots[at] = index + 1;
    return index;
}

QString SharedStrings::get(quint32 index) const {
    return index < quint32(m_texts.size()) ? m_texts[qsizetype(index)] : QString();
}

} // namespace quantor
