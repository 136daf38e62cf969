#pragma once
// The lights that levels place, made and released through the game's light manager.
#include <cstdint>

class CLight;

struct LevelLightRequest {
    int32_t uid = 0;
    float colour[4] = {1, 1, 1, 1};
    int32_t kind = 0;
    float range = 0.0f;
    int32_t levelId = 0;
};

// SEAM: the game's light manager (GameLightManager::CreateLight) makes the light into a free
// slot here once it exists; until then no light is made and the caller goes on without one.
CLight* CreateLevelLight(const LevelLightRequest& request);
// Back to the light manager, which frees its slot; nothing for null.
void DestroyLevelLight(CLight* light);
