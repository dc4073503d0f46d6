#pragma once

#include <QString>

namespace quantor {

// Number-format texts by index. Indices 0 to 49 are built in (0 is the
// general format, also named "General"; 23 to 36 are empty). Indices 50 and
// up are the formats met while the program runs, numbered in the order of
// their first use; they live as long as the process and are shared by every
// sheet. Safe to use from any thread.
class NumberFormatRegistry {
public:
    static constexpr quint16 BuiltInCount = 50;
    static constexpr quint16 Limit = 0xFFFF; // once full, new texts get index 0

    // The text of `index`: built in, registered, or empty when unknown.
    static QString text(quint16 index);
    // The index of `text`, registering it when it is neither built in nor
    // known yet. The empty text and "General" give 0.
    static quint16 indexOf(const QString& text);
};

} // namespace quantor
