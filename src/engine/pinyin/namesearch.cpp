/*
 * Matches queries against each entry's code, name text and the pinyin reading groups of its name.
 * Readings unpacks the generated table once: it interns the syllable strings, gives each group its
 * syllable ids and a bitmask of first letters, and maps every UTF-16 unit to its group. add
 * appends a name's groups to one flat array split up by m_first. search tries the code, initials,
 * full pinyin and then the text for each entry, and sorts the hits by match kind, start position
 * and pinyin rank.
 */
#include "engine/pinyin/namesearch.h"

#include "engine/pinyin/pinyinorder.h"
#include "engine/pinyin/pinyintable.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>

namespace quantor {

namespace {

// Letters and digits stand for themselves: 36 groups after the table's.
constexpr int LetterGroups = 36;

// Maps a..z to 0..25 and 0..9 to 26..35, the bit positions in an initials mask. It returns -1 for
// anything else; pinyinKey lets through only characters with an index of 0 or more, so key letters
// are always valid shifts.
int symbolIndex(char c) {
    if (c >= 'a' && c <= 'z')
        return c - 'a';
    if (c >= '0' && c <= '9')
        return 26 + (c - '0');
    return -1;
}

// The generated table unpacked once per process: each group's syllables as
// interned ids and the set of their first letters, and each UTF-16 code
// unit's group.
struct Readings {
    std::vector<std::string> syllables;
    std::vector<std::vector<std::uint16_t>> groupSyllables;
    std::vector<std::uint64_t> groupInitials;
    // Indexed by any 16-bit code unit. Storing group + 1 lets 0 mean "no reading".
    std::vector<std::uint16_t> groupOfUnit; // group + 1; 0 for no reading

    Readings() {
        std::unordered_map<std::string, std::uint16_t> ids;
        auto intern = [&](const std::string& s) {
            // emplace returns the existing id for a repeated string, so each distinct syllable is
            // stored once.
            auto [it, added] = ids.emplace(s, std::uint16_t(syllables.size()));
            if (added)
                syllables.push_back(s);
            return it->second;
        };
        // The letter and digit groups come after the table's: symbol k is group GroupCount + k.
        const int groups = pinyintable::GroupCount + LetterGroups;
        groupSyllables.resize(size_t(groups));
        groupInitials.resize(size_t(groups));
        auto addSyllable = [&](int g, const std::string& s) {
            groupSyllables[size_t(g)].push_back(intern(s));
            groupInitials[size_t(g)] |= std::uint64_t(1) << symbolIndex(s[0]);
        };
        for (int g = 0; g < pinyintable::GroupCount; ++g) {
            const std::string text = pinyintable::Groups[g];
            // Each space-separated reading becomes one syllable of the group, in table order, so
            // the most customary reading stays at the front.
            size_t from = 0;
            while (from < text.size()) {
                size_t to = text.find(' ', from);
                if (to == std::string::npos)
                    to = text.size();
                addSyllable(g, text.substr(from, to - from));
                from = to + 1;
            }
        }
        groupOfUnit.assign(0x10000, 0);
        for (int k = 0; k < LetterGroups; ++k) {
            const char c = k < 26 ? char('a' + k) : char('0' + k - 26);
            const int g = pinyintable::GroupCount + k;
            addSyllable(g, std::string(1, c));
            // An uppercase letter maps to the same group as its lowercase form; a digit maps only
            // to itself.
            groupOfUnit[size_t(c)] = std::uint16_t(g + 1);
            if (k < 26)
                groupOfUnit[size_t(c - 'a' + 'A')] = std::uint16_t(g + 1);
        }
        for (int e = 0; e < pinyintable::EntryCount; ++e)
            groupOfUnit[pinyintable::Entries[e].codePoint] = std::uint16_t(pinyintable::Entries[e].group + 1);
    }
};

// A function-local static, so the table is built on first use and only once.
const Readings& readings() {
    static const Readings r;
    return r;
}

// The query as pinyin: lowercase letters and digits, ü typed as v; empty
// when it holds anything else.
std::string pinyinKey(QStringView query) {
    // Spaces and apostrophes are dropped as separators ("zhi'fa" reads as "zhifa"). Any other
    // character outside a..z and 0..9 empties the whole key, which turns pinyin matching off.
    // Examples: "Lü" gives "lv", and "截止" gives "".
    std::string key;
    key.reserve(size_t(query.size()));
    for (QChar c : query) {
        const char16_t u = c.unicode();
        if (u == u' ' || u == u'\'')
            continue;
        if (u == u'ü' || u == u'Ü') {
            key += 'v';
            continue;
        }
        if (u >= 0x80)
            return {};
        const char a = char(u >= u'A' && u <= u'Z' ? u - u'A' + u'a' : u);
        if (symbolIndex(a) < 0)
            return {};
        key += a;
    }
    return key;
}

// Characters without a reading are skipped, so every other character adds exactly one group,
// whatever its reading's length.
template <class Visit>
void forEachGroup(QStringView name, Visit visit) {
    const Readings& r = readings();
    for (QChar c : name)
        if (const std::uint16_t g = r.groupOfUnit[c.unicode()])
            visit(int(g - 1));
}

} // namespace

// Plans for about eight syllables per entry; m_first needs one extra slot for its leading 0.
void NameSearch::reserve(int count) {
    m_codes.reserve(size_t(count));
    m_names.reserve(size_t(count));
    m_first.reserve(size_t(count) + 1);
    m_syllables.reserve(size_t(count) * 8);
}

void NameSearch::add(const QString& code, const QString& name) {
    m_codes.push_back(code);
    m_names.push_back(name);
    forEachGroup(name, [&](int g) { m_syllables.push_back(std::uint16_t(g)); });
    // Records the end of this entry's syllables, keeping m_first one longer than the entry count.
    // Clearing m_rank makes the next search with several hits rebuild the ranks.
    m_first.push_back(std::uint32_t(m_syllables.size()));
    m_rank.clear();
}

// Slides a window of key.size() syllables over the entry; a window matches when each group has a
// reading that starts with its key letter. Example: "zf" against 截止阀 fails at 截, matches at 止阀,
// and sets atStart to false. A key longer than the name never matches.
bool NameSearch::initialsAt(int entry, const std::string& key, bool* atStart) const {
    const std::vector<std::uint64_t>& initials = readings().groupInitials;
    const std::uint32_t first = m_first[size_t(entry)], end = m_first[size_t(entry) + 1];
    const std::uint32_t n = std::uint32_t(key.size());
    for (std::uint32_t s = first; s + n <= end; ++s) {
        std::uint32_t k = 0;
        while (k < n && (initials[m_syllables[s + k]] >> symbolIndex(key[k]) & 1))
            ++k;
        if (k == n) {
            *atStart = s == first;
            return true;
        }
    }
    return false;
}

bool NameSearch::pinyinAt(int entry, const std::string& key, bool* atStart) const {
    const Readings& r = readings();
    const std::uint32_t first = m_first[size_t(entry)], end = m_first[size_t(entry) + 1];
    // Whole syllables from `s` on spell key[pos..], the last one possibly begun.
    auto spells = [&](auto& self, std::uint32_t s, size_t pos) -> bool {
        if (pos == key.size())
            return true;
        if (s == end)
            return false;
        for (std::uint16_t id : r.groupSyllables[m_syllables[s]]) {
            const std::string& syllable = r.syllables[id];
            const size_t left = key.size() - pos;
            if (left < syllable.size()) {
                if (syllable.compare(0, left, key, pos, left) == 0)
                    return true;
            } else if (key.compare(pos, syllable.size(), syllable) == 0 && self(self, s + 1, pos + syllable.size())) {
                return true;
            }
        }
        return false;
    };
    // The lead-letter mask skips starting syllables that cannot begin the key before the recursive
    // search runs. The key is non-empty here because search checks it.
    const std::uint64_t lead = std::uint64_t(1) << symbolIndex(key[0]);
    for (std::uint32_t s = first; s < end; ++s) {
        if ((r.groupInitials[m_syllables[s]] & lead) && spells(spells, s, 0)) {
            *atStart = s == first;
            return true;
        }
    }
    return false;
}

std::vector<NameHit> NameSearch::search(QStringView query) const {
    const QStringView text = query.trimmed();
    if (text.isEmpty())
        return {};
    const std::string key = pinyinKey(text);
    struct Ranked {
        NameHit hit;
        bool atStart;
    };
    std::vector<Ranked> found;
    for (int i = 0; i < size(); ++i) {
        const QString& code = m_codes[size_t(i)];
        const QString& name = m_names[size_t(i)];
        // Code matches keep atStart true; it only orders hits of the same match kind.
        bool atStart = true;
        NameMatch match;
        // Only the first test that succeeds counts, so each entry appears once, with its best
        // match kind.
        if (code.compare(text, Qt::CaseInsensitive) == 0)
            match = NameMatch::ExactCode;
        else if (code.startsWith(text, Qt::CaseInsensitive))
            match = NameMatch::CodePrefix;
        else if (!key.empty() && initialsAt(i, key, &atStart))
            match = NameMatch::Initials;
        else if (!key.empty() && pinyinAt(i, key, &atStart))
            match = NameMatch::FullPinyin;
        else if (const qsizetype at = name.indexOf(text, 0, Qt::CaseInsensitive); at >= 0) {
            match = NameMatch::NameText;
            atStart = at == 0;
        } else
            continue;
        found.push_back({{i, match}, atStart});
    }
    // Ranks are built only when there is something to sort. With fewer than two hits the
    // comparator never runs, so an empty m_rank is never read.
    if (found.size() > 1 && m_rank.size() != m_names.size())
        m_rank = pinyinRanks(m_names);
    std::sort(found.begin(), found.end(), [&](const Ranked& a, const Ranked& b) {
        if (a.hit.match != b.hit.match)
            return a.hit.match < b.hit.match;
        if (a.atStart != b.atStart)
            return a.atStart;
        const int ra = m_rank[size_t(a.hit.index)], rb = m_rank[size_t(b.hit.index)];
        // The index tie-break gives a total order, so equal names always come out as they were
        // added.
        return ra != rb ? ra < rb : a.hit.index < b.hit.index;
    });
    std::vector<NameHit> hits;
    hits.reserve(found.size());
    for (const Ranked& f : found)
        hits.push_back(f.hit);
    return hits;
}

QString fullPinyin(QStringView name) {
    const Readings& r = readings();
    QString out;
    // Takes each group's first reading, the most customary one. Uppercase letters come out
    // lowercase because they share the lowercase groups.
    forEachGroup(name, [&](int g) { out += QLatin1StringView(r.syllables[r.groupSyllables[size_t(g)].front()]); });
    return out;
}

QString pinyinInitials(QStringView name) {
    const Readings& r = readings();
    QString out;
    forEachGroup(name, [&](int g) { out += QLatin1Char(r.syllables[r.groupSyllables[size_t(g)].front()][0]); });
    return out;
}

} // namespace quantor
