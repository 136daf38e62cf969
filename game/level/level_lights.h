#pragma once
// The lights that levels place, made and released through the game's light manager.
#include "game/level/level_light_link.h"

// A new light of the game's light manager; null while the game has none.
CLight* CreateLevelLight(const LevelLightRequest& request);
// Back to the light manager, which frees its slot; nothing for null.
void DestroyLevelLight(CLight* light);
