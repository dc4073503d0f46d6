/*
 * Maps case-folded variable names to their first position so that a lookup is one hash probe on
 * the UTF-16 text.
 */
#include "engine/calc/variableindex.h"

#include "engine/calc/textrules.h"

namespace quantor {

VariableIndex::VariableIndex(const QStringList& names) : m_names(names) {
    m_first.reserve(size_t(names.size()));
    for (int i = 0; i < names.size(); ++i) {
        const QString lower = asciiLower(names[i]);
        // try_emplace keeps the first index, so "A" at 1 and "a" at 3 bind to 1.
        m_first.try_emplace(std::u16string(QStringView(lower).utf16(), size_t(lower.size())), i);
    }
}

int VariableIndex::indexOf(QStringView identifier) const {
    const std::u16string_view key(identifier.utf16(), size_t(identifier.size()));
    const auto it = m_first.find(key);
    return it == m_first.end() ? -1 : it->second;
}

} // namespace quantor
