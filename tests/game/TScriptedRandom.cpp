/*
 * Hands the game queued numbers in order through the random source. The lambda holds this object's
 * address, so the destructor clears the source.
 */
#include "tests/game/TScriptedRandom.h"

#include "game/Random.h"

#include <gtest/gtest.h>

TScriptedRandom::TScriptedRandom()
{
    SetRandomSource([this](int32_t n) {
        // The failure is not fatal: the game gets 0 and plays on, and Drawn() does not count it.
        if (draws_.empty()) {
            ADD_FAILURE() << "the game drew a number nobody scripted (Random(" << n << "))";
            return 0;
        }
        const int32_t value = draws_.front();
        draws_.pop_front();
        ++drawn_;
        EXPECT_GE(value, 0);
        EXPECT_LT(value, n) << "scripted draw out of range for Random(" << n << ")";
        return value;
    });
}

TScriptedRandom::~TScriptedRandom() { SetRandomSource({}); }

void TScriptedRandom::Queue(const std::vector<int32_t> &draws)
{
    draws_.insert(draws_.end(), draws.begin(), draws.end());
}
