#pragma once

#include <chrono>

// How long a test waits, at most, for what it expects to see. A wait ends as
// soon as what it waits for has happened, so a limit costs nothing while
// things work; these are generous for the slowest machine the tests meet,
// two busy cores under the sanitizers, and below the tests' own time limits
// (tests/CMakeLists.txt), so that a wait that fails says what it waited for.

// What a program does in answer: a window, a picture, a file, its end, a
// process of the test's own reporting back.
inline constexpr std::chrono::seconds AnswerLimit {120};
// A whole program's run from its start to its end: a tool, a validator, an
// installer under Wine.
inline constexpr std::chrono::seconds ProgramLimit {240};
// A Wine prefix made from nothing.
inline constexpr std::chrono::seconds PrefixLimit {600};

// The limit in milliseconds, as Qt's waits take it.
constexpr int Milliseconds(std::chrono::milliseconds limit) { return static_cast<int>(limit.count()); }
