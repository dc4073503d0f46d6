#pragma once

#include <QList>

#include <cstdint>
#include <random>

// The soak's one source of chance: every choice is drawn here, in the order
// the actions run, so that a seed replays the same run.
class SoakRandom {
public:
    explicit SoakRandom(std::uint64_t seed) : m_engine(seed) {}

    // 0 .. n-1; 0 when n is not positive.
    int below(int n) { return n > 0 ? int(m_engine() % std::uint64_t(n)) : 0; }
    int between(int low, int high) { return low + below(high - low + 1); }
    // True in `percent` of the draws.
    bool chance(int percent) { return below(100) < percent; }
    template <class T> const T& pick(const QList<T>& items) { return items[below(int(items.size()))]; }

private:
    std::mt19937_64 m_engine;
};
