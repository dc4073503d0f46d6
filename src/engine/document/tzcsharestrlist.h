#pragma once

#include "document/izcsharestrlist.h"

#include <QHash>
#include <QList>

namespace quantor {

// The shared-string table: a list of texts that starts with the empty text at
// index 0. Owned by the workbook globals of one save or load.
class TZcShareStrList : public IZcShareStrList {
public:
    TZcShareStrList();
    quint32 findOrAdd(const QString& text) override;
    QString get(quint32 index) const override;
    qsizetype size() const { return m_texts.size(); }
    const QList<QString>& texts() const { return m_texts; }

private:
    QList<QString> m_texts;
    QHash<QString, quint32> m_index;
};

} // namespace quantor
