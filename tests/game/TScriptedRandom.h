#pragma once

#include <cstdint>
#include <deque>
#include <vector>

// Replaces the game's generator with a fixed list of draws for the lifetime
// of the object. A draw beyond the list, or a value outside 0..n-1, fails
// the running test.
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
