/*
 * Passes light requests to the level light link and releases through the light manager, tolerating
 * either global being null.
 */
#include "game/level/level_lights.h"

#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/light_manager.h"
#include "game/game_globals.h"

CLight* CreateLevelLight(const LevelLightRequest& request) {
    return g_pLevelLightLink ? g_pLevelLightLink->CreateLevelLight(request) : nullptr;
}

void DestroyLevelLight(CLight* light) {
    if (light && g_pLightManager) g_pLightManager->Destroy(light);
}
