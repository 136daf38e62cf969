#pragma once
// What the level map asks of the game's light manager: a light in a free slot for a light
// element or for the default map's light. The game flow's light manager implements this and the
// base game sets g_pLevelLightLink while the manager exists.
#include <cstdint>

class CLight;

struct LevelLightRequest {
    int32_t uid = 0;
    float colour[4] = {1, 1, 1, 1};
    int32_t kind = 0;
    float range = 0.0f;
    int32_t levelId = 0;
};

class LevelLightLink {
public:
    virtual ~LevelLightLink() = default;

    // Created with the request's values; null, with a line in the system log, when none can be.
    virtual CLight* CreateLevelLight(const LevelLightRequest& request) = 0;
};
