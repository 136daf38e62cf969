#pragma once
// The game's five best scores, best first, with the names typed for them.
#include <cstdint>

#include "game/systems/game_variables.h"

// 31 units and a terminator.
constexpr int32_t kHighScoreNameUnits = 32;
// A finished name entry keeps this many units of every name.
constexpr int32_t kEnteredNameUnits = 3;

struct HighScoreTable {
    // Zero scores, empty names and no name being entered.
    void Clear();
    // The score goes in above the first entry it beats (so below equal scores), the entries
    // under it move down one place and the fifth drops out; the new entry's name is being
    // entered. False, with nothing changed, when the score beats no entry.
    bool Insert(int32_t score, const char16_t* name);
    // Every name cut to its first three units; no name is being entered any more.
    void CutNamesForEntry();

    int32_t scores[kHighScoreEntries] = {};
    char16_t names[kHighScoreEntries][kHighScoreNameUnits] = {};
    // The entry whose name the player types; -1 none.
    int32_t nameEntryIndex = -1;
};
