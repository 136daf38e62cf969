/*
 * Makes no light for a request, and hands lights back to g_pLightManager while it exists.
 */
#include "game/level_lights.h"

#include "Halvorn/Hvn/hvngfx/hvngfx_globals.h"
#include "Halvorn/Hvn/hvngfx/light_manager.h"

CLight* CreateLevelLight(const LevelLightRequest& /*request*/) { return nullptr; }

void DestroyLevelLight(CLight* light) {
    if (light && g_pLightManager) g_pLightManager->Destroy(light);
}
