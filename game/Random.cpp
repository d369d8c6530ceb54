/*
 * Draws integers from one Mersenne Twister, or from a replacement function while one is set;
 * seeding then has no effect on the draws.
 */
#include "game/Random.h"

#include <chrono>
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
    // Both bounds are inclusive: n = 4 gives 0..3. n must be at least 1.
    return std::uniform_int_distribution<int32_t>(0, n - 1)(Engine());
}

void Randomize()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    SeedRandom(static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

void SeedRandom(uint32_t seed) { Engine().seed(seed); }

void SetRandomSource(TRandomSource source) { Source() = std::move(source); }
