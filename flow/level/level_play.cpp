/*
 * Finds the current level's facts by asking the level container for its own index.
 */
#include "flow/level/level_play.h"

#include "flow/flow_globals.h"

const LevelFacts* CurrentLevelFacts() {
    return g_pLevelPlay ? g_pLevelPlay->GetLevelFacts(g_pLevelPlay->GetCurrentLevelIndex()) : nullptr;
}
