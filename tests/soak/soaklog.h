#pragma once

#include <QString>

#include <cstdint>
#include <deque>
#include <string>

// What the soak did, for the report of a fault: the seed and the last
// actions. Every line is also printed at once when `verbose` is set.
class SoakLog {
public:
    static constexpr std::size_t Kept = 60;

    std::uint64_t seed = 0;
    bool verbose = false;
    long step = 0;

    void add(const QString& line);
    // Writes the seed and the kept lines to standard error, with plain
    // writes, so that a crash handler may call it.
    void dump(const char* why) const;

private:
    std::deque<std::string> m_lines;
};

// The log a crash handler reports.
SoakLog* currentSoakLog();
void setCurrentSoakLog(SoakLog* log);
