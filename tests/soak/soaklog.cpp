/*
 * Keeps a rolling record of the soak's last actions, each tagged with the current step, and writes
 * it with the seed to standard error when a fault occurs; a process-wide pointer lets crash
 * handlers reach the log.
 */
#include "tests/soak/soaklog.h"

#include <cstdio>
#include <unistd.h>

namespace {

SoakLog* current = nullptr;

void writeAll(const std::string& s) {
    const char* p = s.data();
    std::size_t left = s.size();
    while (left > 0) {
        // A write may take fewer bytes than asked, so the loop resumes after them; on error or
        // zero it gives up silently.
        const ssize_t n = ::write(STDERR_FILENO, p, left);
        if (n <= 0)
            return;
        p += n;
        left -= std::size_t(n);
    }
}

} // namespace

SoakLog* currentSoakLog() { return current; }
void setCurrentSoakLog(SoakLog* log) { current = log; }

void SoakLog::add(const QString& line) {
    // Each entry is cut to 200 characters.
    std::string s = std::to_string(step) + ": " + line.left(200).toStdString();
    if (verbose) {
        std::fputs((s + '\n').c_str(), stdout);
        std::fflush(stdout);
    }
    m_lines.push_back(std::move(s));
    // The oldest line is dropped, so at most Kept lines remain.
    if (m_lines.size() > Kept)
        m_lines.pop_front();
}

void SoakLog::dump(const char* why) const {
    std::string out = "\n== soak fault: " + std::string(why) + "\n== seed " + std::to_string(seed) +
                      " (replay: --seed " + std::to_string(seed) + "), step " + std::to_string(step) +
                      "\n== the last actions:\n";
    for (const std::string& l : m_lines)
        out += "   " + l + '\n';
    writeAll(out);
}
