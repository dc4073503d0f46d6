#pragma once

#include <QList>
#include <QString>

#include <vector>

namespace quantor {

// The shared-string table of one sheet stream: a list of texts that starts
// with the empty text at index 0. The records that store a text by index
// read and add through it. Owned by the workbook globals of one save or load.
//
// The lookup is an open-addressed table of indices into the list, so a text
// is held once, by the list, and adding one costs no allocation of its own.
class SharedStrings {
public:
    SharedStrings();
    // The index of `text`, appending it when no equal text (compared code
    // unit by code unit) is present.
    quint32 findOrAdd(const QString& text);
    // Drops the lookup once a table has been read: the texts stay for get(),
    // and a later findOrAdd builds the lookup again.
    void dropLookup() {
        m_slots = {};
        m_hashes = {};
    }
    // The text at `index`, or the empty text outside the table.
    QString get(quint32 index) const;
    qsizetype size() const { return m_texts.size(); }
    const QList<QString>& texts() const { return m_texts; }

private:
    void rehash(size_t slotCount);

    QList<QString> m_texts;
    // The low bits of each text's hash: enough to place it in any table of
    // quint32 indices, and a text of equal length but another hash needs no
    // compare.
    std::vector<quint32> m_hashes;
    std::vector<quint32> m_slots; // index + 1 of a text, 0 when free
};

} // namespace quantor
