#pragma once
// The engine's light manager with the game's operations: game lights made in its free slots,
// cleared and deleted, attached lights refreshed every frame, and the test of whether an
// attached light reaches a sphere. It makes the lights of levels, and hears of every destroyed
// entity, so that no light stays attached to one.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/graphics/light.h"
#include "engine/graphics/light_manager.h"
#include "game/entities/entity_reference_holder.h"
#include "game/level/level_light_link.h"

class GameLight;

class GameLightManager : public CLightManager, public EntityReferenceHolder, public LevelLightLink {
public:
    GameLightManager() = default;
    ~GameLightManager() override;

    // A new light in the first free slot, created with the arguments and that slot; null with a
    // line in the system log when every slot is used or the creation fails.
    GameLight* CreateLight(int32_t uid, float r, float g, float b, float a, int32_t kind, float range, int32_t levelId);
    CLight* CreateLevelLight(const LevelLightRequest& request) override;
    void DeleteAllLights();
    // Every slot free again and the group filter open. The lights it held are kept until
    // DeleteAllLights, as whoever placed them may still point at them.
    void Clear();
    // The engine's choice of the nearest lights of the group, then every attached game light is
    // refreshed.
    void Update(int32_t groupFilter) override;
    // Whether a nearest light that is not directional, is attached and reaches the sphere.
    bool IsSphereLit(const CVector3& centre, float radius) const;

    void ForgetEntities(const EntitySet& gone) override;

private:
    GameLight* GameLightAt(int32_t slot) const;

    std::vector<std::unique_ptr<CLight>> m_cleared;
};

// g_pLightManager as the game's manager; null while there is none.
GameLightManager* GameLights();
