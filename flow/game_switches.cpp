/*
 * Finds whatever a UID names and turns it on or off. The search goes through entities, systems,
 * lights, camera shots and level nodes in that order and stops at the first match, so a UID shared
 * by an entity and a light reaches only the entity. The result says that something was found, not
 * that its state changed.
 */
#include "engine/camera/camera.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/light.h"
#include "engine/graphics/light_manager.h"
#include "flow/flow_globals.h"
#include "flow/game.h"
#include "flow/level/level_play.h"
#include "game/entities/entity_manager.h"
#include "game/systems/system_manager.h"

bool CGame::FindObjectByUID(int32_t uid, CEntity*& entity, CSystem*& system, CLight*& light, CCameraShot*& shot,
                            CSystem*& nodeSystem) const {
    // Cleared first because SwitchObject passes these uninitialised and then tests each one.
    entity = nullptr;
    system = nullptr;
    light = nullptr;
    shot = nullptr;
    nodeSystem = nullptr;
    if (g_pEntityManager && (entity = g_pEntityManager->FindEntityByUID(uid, true))) return true;
    if (g_pSystemManager && (system = g_pSystemManager->FindSystem(uid))) return true;
    if (g_pLightManager && (light = g_pLightManager->FindLightByID(uid))) return true;
    if (g_pGameCamera && (shot = g_pGameCamera->FindCameraShot(uid))) return true;
    return g_pLevelPlay && CurrentLevelFacts() && g_pLevelPlay->FindNode(uid, nodeSystem);
}

bool CGame::SwitchObject(int32_t uid, bool on) {
    CEntity* entity;
    CSystem* system;
    CLight* light;
    CCameraShot* shot;
    CSystem* nodeSystem;
    if (!FindObjectByUID(uid, entity, system, light, shot, nodeSystem)) return false;
    // A dead entity stays off.
    if (entity) entity->SetEnabled(on && entity->GetHealth() > 0);
    if (system) {
        system->SetEnabled(on);
        if (on) system->OnEnabled();
    }
    if (light) on ? light->Enable() : light->Disable();
    // A found shot implies a game camera, so the pointer needs no test; switching off selects shot
    // 0, whichever shot was named.
    if (shot) on ? g_pGameCamera->SetCameraShot(shot, false) : g_pGameCamera->SelectCameraShot(0, false);
    if (nodeSystem) nodeSystem->SetEnabled(on);
    return true;
}
