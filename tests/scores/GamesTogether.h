#pragma once

#include "tests/scores/ScoresTestSupport.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

struct TTogetherCase {
    std::string Situation;
    std::vector<TScore> Games;
    // The order in which the games end, each after the one before has
    // saved; empty: all at the same moment.
    std::vector<int> Ending;
    std::vector<std::string> Saved;

    friend void PrintTo(const TTogetherCase &row, std::ostream *out) { *out << row.Situation; }
};

// Two and three games in every order of ending, and all at once.
const std::vector<TTogetherCase> &TogetherCases();

// Places 1..5 of the table for 7 colours in file.
std::vector<std::string> TableOfSevenColours(const TBytes &file);

// One game in a process of its own, started as the platform starts one: it
// loads at once and enters its result (none for 0 points), and saves when
// told to.
class TTogetherGame {
public:
    virtual ~TTogetherGame() = default;
    // Empty once the game has loaded and entered its result; otherwise
    // what the platform can say about a game that did not.
    virtual std::string WaitUntilLoaded() = 0;
    virtual void Save() = 0;
    // What the game saw of its load and its save, once it has ended:
    // "load=ok|save=ok" where both went through.
    virtual std::string Outcome() = 0;
};

using TStartTogetherGame = std::function<std::unique_ptr<TTogetherGame>(const TScore &player)>;

// All games start before any ends, so none sees the others' results at its
// start; every entered result is in the file at the end all the same.
void ExpectEveryEnteredScoreKept(const TTogetherCase &row, const TStartTogetherGame &start);
