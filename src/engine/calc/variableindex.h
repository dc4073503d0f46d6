#pragma once

#include <QStringList>
#include <QStringView>

#include <string>
#include <string_view>
#include <unordered_map>

namespace quantor {

// Variable names bound to their positions: the first position of a name wins
// and letter case is ignored (ASCII letters, as formulas only use those).
// Built once per variable-table rebuild and shared by every evaluator that
// binds against it, so that binding an identifier is one hash lookup.
class VariableIndex {
public:
    VariableIndex() = default;
    explicit VariableIndex(const QStringList& names);

    // `identifier` must already be in lower case; -1 when the name is absent.
    int indexOf(QStringView identifier) const;
    const QStringList& names() const { return m_names; }
    int size() const { return int(m_names.size()); }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::u16string_view s) const noexcept {
            return std::hash<std::u16string_view>{}(s);
        }
    };
    QStringList m_names;
    std::unordered_map<std::u16string, int, Hash, std::equal_to<>> m_first;
};

} // namespace quantor
