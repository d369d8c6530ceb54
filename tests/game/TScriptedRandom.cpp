/*
 * Hands the game queued numbers in place of random ones, from construction to destruction.
 */
#include "tests/game/TScriptedRandom.h"

#include "game/Random.h"

#include <string>

TScriptedRandom::TScriptedRandom()
{
    // The function keeps a pointer to this object, so it must not outlive it.
    SetRandomSource([this](int32_t n) {
        const std::string call = "Random(" + std::to_string(n) + ")";
        if (draws_.empty())
            throw TScriptedDrawError(
                "the game drew a number nobody scripted, " + call + ", after " + std::to_string(drawn_) + " draws");
        const int32_t value = draws_.front();
        // Checked before the value is taken, so a refused draw stays queued and uncounted.
        if (value < 0 || value >= n)
            throw TScriptedDrawError("scripted draw " + std::to_string(drawn_ + 1) + " is " + std::to_string(value)
                + ", out of range for " + call);
        draws_.pop_front();
        ++drawn_;
        return value;
    });
}

TScriptedRandom::~TScriptedRandom() { SetRandomSource({}); }

void TScriptedRandom::Queue(const std::vector<int32_t> &draws)
{
    draws_.insert(draws_.end(), draws.begin(), draws.end());
}
