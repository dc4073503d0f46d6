#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace quantor {

// How an entry matched a query, best first.
enum class NameMatch {
    ExactCode,  // the code, ignoring case
    CodePrefix, // the code starts with the query
    Initials,   // "jzf": the first letters of consecutive syllables of the name
    FullPinyin, // "zhifa": whole syllables, the last one possibly begun
    NameText,   // the name holds the query as typed, ignoring case
};

struct NameHit {
    int index; // into the entries, in the order they were added
    NameMatch match;
};

// The search behind every library search box: codes and names of a
// library's entries, with the pinyin readings of each name worked out once
// when it is added. A polyphonic character matches in any of its readings
// (长 as chang or zhang), so the reading a person means is always found.
// Letters and digits in a name count as syllables of their own ("PPR管"
// answers "pprg"). The owner adds its entries when it loads and drops the
// search with them; it is used from one thread at a time.
class NameSearch {
public:
    void reserve(int count);
    void add(const QString& code, const QString& name);
    int size() const { return int(m_names.size()); }

    // Every matching entry, ranked: by match, then those matching from the
    // name's start, then in pinyin order of the names, then as added. A
    // query holding anything but letters, digits, spaces and apostrophes is
    // matched as code and text only. Nothing for a blank query.
    std::vector<NameHit> search(QStringView query) const;

private:
    bool initialsAt(int entry, const std::string& key, bool* atStart) const;
    bool pinyinAt(int entry, const std::string& key, bool* atStart) const;

    std::vector<QString> m_codes;
    std::vector<QString> m_names;
    std::vector<std::uint32_t> m_first{0}; // entry i's syllables are [m_first[i], m_first[i+1])
    std::vector<std::uint16_t> m_syllables; // the reading group of each syllable
    mutable std::vector<int> m_rank;        // pinyin order of the names, made by the first search
};

// The readings of a name, the most customary of each character, joined
// without spaces ("截止阀" → "jiezhifa"); its initials ("jzf"). Letters are
// lowercased, other characters without a reading dropped. For showing and
// for checking what the search sees.
QString fullPinyin(QStringView name);
QString pinyinInitials(QStringView name);

} // namespace quantor
