/*
 * Fills the engine manager's light slots with game lights and keeps the slot array, the used mask
 * and the slot count in step. CreateLight claims a slot, Update marks attached lights for
 * rebuilding, and ForgetEntities cuts the links to entities that are gone. Clear moves the lights
 * to a holding list instead of deleting them, so they live on until DeleteAllLights, which the
 * destructor also runs.
 */
#include "flow/game_light_manager.h"

#include "basics/logging.h"
#include "engine/graphics/graphics_globals.h"
#include "flow/game_light.h"

GameLightManager::~GameLightManager() { DeleteAllLights(); }

GameLight* GameLightManager::CreateLight(int32_t uid, float r, float g, float b, float a, int32_t kind, float range,
                                         int32_t levelId) {
    int32_t slot = 0;
    while (slot < kLightSlotCount && m_usedMask.test(static_cast<size_t>(slot))) ++slot;
    // The scan stops at kLightSlotCount when every bit is set, and that value must not be used as
    // an index.
    if (m_slotCount >= kLightSlotCount || slot == kLightSlotCount) {
        LogSystemMessage("Error: %s\n", "Error: Too many Lights.");
        return nullptr;
    }
    delete m_lights[slot];
    auto* light = new GameLight;
    m_lights[slot] = light;
    // A failed creation gives its slot back, so that failures cannot use up the slots.
    if (!light->Create(uid, r, g, b, a, kind, range, static_cast<int16_t>(slot), levelId)) {
        LogSystemMessage("Error: %s\n", "Error: Unable to create the requested Light.");
        delete light;
        m_lights[slot] = nullptr;
        return nullptr;
    }
    m_usedMask.set(static_cast<size_t>(slot));
    light->ResetAttachment();
    ++m_slotCount;
    return light;
}

CLight* GameLightManager::CreateLevelLight(const LevelLightRequest& request) {
    const float* colour = request.colour;
    return CreateLight(request.uid, colour[0], colour[1], colour[2], colour[3], request.kind, request.range,
                       request.levelId);
}

void GameLightManager::DeleteAllLights() {
    for (CLight*& light : m_lights) {
        delete light;
        light = nullptr;
    }
    m_cleared.clear();
    // These pointers may refer to lights just deleted, so they must go before IsSphereLit looks
    // through them again.
    m_nearest.fill(nullptr);
    m_nearestCount = 0;
    m_usedMask.reset();
    m_slotCount = 0;
}

void GameLightManager::Clear() {
    for (CLight*& light : m_lights) {
        if (light) m_cleared.emplace_back(light);
        light = nullptr;
    }
    m_nearest.fill(nullptr);
    m_nearestCount = 0;
    m_usedMask.reset();
    m_slotCount = 0;
    m_groupFilter = -1;
}

// Null both for an empty slot and for a light of another class; slot must be from 0 to
// kLightSlotCount - 1.
GameLight* GameLightManager::GameLightAt(int32_t slot) const { return dynamic_cast<GameLight*>(m_lights[slot]); }

void GameLightManager::Update(int32_t groupFilter) {
    CLightManager::Update(groupFilter);
    for (int32_t slot = 0; slot < kLightSlotCount; ++slot) {
        GameLight* light = GameLightAt(slot);
        if (light && light->IsGameLight()) light->RefreshIfAttached();
    }
}

bool GameLightManager::IsSphereLit(const CVector3& centre, float radius) const {
    for (int32_t i = 0; i < m_nearestCount; ++i) {
        const auto* light = dynamic_cast<const GameLight*>(m_nearest[i]);
        if (!light || light->GetKind() == kLightDirectional || !light->GetAttached()) continue;
        // With range 10 and radius 2, a centre 11 away is lit, while one exactly 12 away is not.
        if ((light->GetPosition() - centre).Length() < light->GetRange() + radius) return true;
    }
    return false;
}

void GameLightManager::ForgetEntities(const EntitySet& gone) {
    for (int32_t slot = 0; slot < kLightSlotCount; ++slot) {
        GameLight* light = GameLightAt(slot);
        if (light && gone.Contains(light->GetAttached())) light->Attach(nullptr);
    }
    // Cleared lights may still be in use by whoever placed them, so they must not keep a destroyed
    // entity either.
    for (const std::unique_ptr<CLight>& cleared : m_cleared) {
        auto* light = dynamic_cast<GameLight*>(cleared.get());
        if (light && gone.Contains(light->GetAttached())) light->Attach(nullptr);
    }
}

GameLightManager* GameLights() { return dynamic_cast<GameLightManager*>(g_pLightManager); }
