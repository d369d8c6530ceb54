#include "game/Random.h"

#include <chrono>
#include <cstdint>
#include <random>
#include <utility>

namespace {

std::mt19937 &Engine()
{
    static std::mt19937 engine;
    return engine;
}

TRandomSource &Source()
{
    static TRandomSource source;
    return source;
}

} // namespace

int32_t Random(int32_t n)
{
    if (Source())
        return Source()(n);
    // The same seed must give the same game on every platform, so the range
    // is the game's own rule rather than a library's distribution, whose
    // numbers differ between standard libraries: the engine's 32-bit
    // outputs above the last whole multiple of n are drawn again, and the
    // rest is taken modulo n, which gives every value alike.
    const uint32_t range = static_cast<uint32_t>(n);
    const uint32_t limit = UINT32_MAX - (UINT32_MAX % range + 1) % range;
    for (;;) {
        const uint32_t drawn = static_cast<uint32_t>(Engine()());
        if (drawn <= limit)
            return static_cast<int32_t>(drawn % range);
    }
}

void Randomize()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    SeedRandom(static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

void SeedRandom(uint32_t seed) { Engine().seed(seed); }

void SetRandomSource(TRandomSource source) { Source() = std::move(source); }
