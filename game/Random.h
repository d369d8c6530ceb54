#pragma once

#include <cstdint>
#include <functional>

// The program's one random generator. Only the game rules draw from it.

// A uniform integer in 0..n-1; a seed gives the same numbers on every
// platform.
int32_t Random(int32_t n);
// Seeds the generator from the clock; called once at start-up.
void Randomize();
// Seeds the generator with a fixed value: tests of the standard engine
// never hang on the clock.
void SeedRandom(uint32_t seed);

// Replaces the generator, for tests that need a fixed sequence of draws.
// An empty function puts the standard engine back.
using TRandomSource = std::function<int32_t(int32_t n)>;
void SetRandomSource(TRandomSource source);
