#pragma once

#include <cstdint>

namespace quantor::pinyintable {

// The pinyin readings of the Han characters, generated at build time from
// Unicode's Unihan database (maketable.py). A group is the space-separated
// toneless readings of a character, the most customary first ("zhang chang");
// characters that read alike share a group.
struct Entry {
    char16_t codePoint;
    std::uint16_t group;
};

extern const char* const Groups[];
extern const int GroupCount;
extern const Entry Entries[]; // sorted by code point
extern const int EntryCount;

} // namespace quantor::pinyintable
