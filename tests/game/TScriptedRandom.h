#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <vector>

// A draw that the script cannot give: one beyond its end, or a scripted
// value outside 0..n-1. Thrown out of the game's code, so that the running
// test fails at once with the message, where the game would otherwise go on
// with a value it can never get (a drop that looks for an empty cell would
// look for ever).
class TScriptedDrawError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Replaces the game's generator with a fixed list of draws for the lifetime
// of the object.
class TScriptedRandom {
public:
    TScriptedRandom();
    ~TScriptedRandom();
    TScriptedRandom(const TScriptedRandom &) = delete;
    TScriptedRandom &operator=(const TScriptedRandom &) = delete;

    void Queue(const std::vector<int32_t> &draws);
    int Drawn() const { return drawn_; }
    int Left() const { return static_cast<int>(draws_.size()); }

private:
    std::deque<int32_t> draws_;
    int drawn_ = 0;
};
