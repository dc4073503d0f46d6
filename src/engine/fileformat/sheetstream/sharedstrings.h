#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace quantor {

// The shared-string table of one sheet stream: a list of texts that starts
// with the empty text at index 0. The records that store a text by index
// read and add through it. Owned by the workbook globals of one save or load.
class SharedStrings {
public:
    SharedStrings();
    // The index of `text`, appending it when no equal text (compared code
    // unit by code unit) is present.
    quint32 findOrAdd(const QString& text);
    // The text at `index`, or the empty text outside the table.
    QString get(quint32 index) const;
    qsizetype size() const { return m_texts.size(); }
    const QList<QString>& texts() const { return m_texts; }

private:
    QList<QString> m_texts;
    QHash<QString, quint32> m_index;
};

} // namespace quantor
