#include "engine/fileformat/sheetstream/sharedstrings.h"

namespace quantor {

SharedStrings::SharedStrings() {
    m_texts.append(QString());
    m_index.insert(QString(), 0);
}

quint32 SharedStrings::findOrAdd(const QString& text) {
    const auto it = m_index.constFind(text);
    if (it != m_index.constEnd())
        return it.value();
    const quint32 index = quint32(m_texts.size());
    m_texts.append(text);
    m_index.insert(text, index);
    return index;
}

QString SharedStrings::get(quint32 index) const {
    return index < quint32(m_texts.size()) ? m_texts[qsizetype(index)] : QString();
}

} // namespace quantor
