#include "bench/frame_world.h"

#include <optional>

#include "basics/frame_time.h"
#include "engine/physics/physics_globals.h"
#include "flow/flow_globals.h"
#include "game/entities/entity_kinds.h"
#include "game/game_globals.h"
#include "game/kinds/bullet.h"
#include "game/level/level_object_lookup.h"
#include "game/systems/system_kinds.h"
#include "platform/physics/actor.h"
#include "platform/physics/shape.h"

namespace bench {

namespace {

constexpr float kBulletSpeed = 120.0f;
// Far enough that no bullet expires within a run, so the count stays what the case asks.
constexpr float kBulletRange = 1.0e9f;

// The entities have no model information, so their physics is off: the game places their bodies,
// as it makes such an entity's body, kinematic.
physics::Actor* SphereActor(physics::Scene& scene, const ActorStart& start) {
    physics::ActorDesc desc;
    desc.shapes.push_back(physics::SphereShape(kActorRadius));
    desc.body = physics::BodyDesc{.kinematic = true};
    desc.globalPose.translation = {start.x, start.y, start.z};
    return scene.CreateActor(desc);
}

// A lookup that knows no level objects, so that bullets sweep ahead as they do in a level.
class NoLevelObjects : public LevelObjectLookup {
public:
    std::optional<int32_t> FindLevelNodeKind(int32_t) const override { return std::nullopt; }
    std::optional<int32_t> FindMapElementKind(int32_t) const override { return std::nullopt; }
};

}  // namespace

// A grid of well-spaced objects: bullets fly up their own plane, far enough apart that no sweep
// meets the next bullet, while the NPCs and emitters stand on a plane above, as the game leaves
// them (they have no movement of their own).
std::vector<ActorStart> ActorStarts(const WorldSize& size) {
    std::vector<ActorStart> starts;
    const int64_t total = size.Total();
    for (int64_t i = 0; i < total; ++i) {
        const auto x = static_cast<float>(i % 100) * 6.0f, z = static_cast<float>(i / 100) * 6.0f;
        const bool bullet = i >= size.npcs && i < size.npcs + size.bullets;
        starts.push_back(bullet ? ActorStart{x, 0, z, 0, 0, kBulletSpeed} : ActorStart{x, 40.0f, z, 0, 0, 0});
    }
    return starts;
}

FrameWorld::FrameWorld(const WorldSize& size)
    : m_entities(GameEntityKinds()),
      m_systems(GameSystemKinds()),
      m_levelObjects(std::make_unique<NoLevelObjects>()),
      m_sdk(physics::CreateSDK(physics::kSDKVersion, {})),
      m_scene(m_sdk->CreateScene({{0, 0, 0}})) {
    SetFrameTimeSource([] { return kFrameTime; });
    g_pEntityManager = &m_entities;
    g_pSystemManager = &m_systems;
    g_pCurrentLevelObjects = m_levelObjects.get();
    PhysicsSDK = m_sdk;
    PhysicsScene = m_scene;
    Populate(size);
}

FrameWorld::~FrameWorld() {
    // Each entity releases its actor through the scene the globals still name.
    TearDown();
    physics::ReleaseSDK(m_sdk);
    SetFrameTimeSource(nullptr);
    ResetFlowGlobals();
}

void FrameWorld::Populate(const WorldSize& size) {
    const std::vector<ActorStart> starts = ActorStarts(size);
    for (size_t i = 0; i < starts.size(); ++i) {
        const auto index = static_cast<int64_t>(i);
        const EntityKind kind = index < size.npcs                  ? EntityKind::NPC
                                : index < size.npcs + size.bullets ? EntityKind::Bullet
                                                                   : EntityKind::ParticleEmitter;
        CEntity* entity = m_entities.CreateEntity(KindNumber(kind));
        if (!entity) continue;
        entity->SetUID(static_cast<int32_t>(i) + 1);
        entity->SetLevelId(kFrameLevel);
        entity->SetPosition({starts[i].x, starts[i].y, starts[i].z});
        entity->Activate();
        entity->SetEnabled(true);
        entity->SetActor(SphereActor(*m_scene, starts[i]));
        if (auto* bullet = dynamic_cast<Bullet*>(entity)) {
            bullet->SetFlight(kBulletRange, kBulletSpeed, 1.0f);
            bullet->SetVelocity({starts[i].vx, starts[i].vy, starts[i].vz});
            bullet->MarkLaunched();
        }
    }
}

void FrameWorld::Frame() {
    m_systems.UpdateAll(kFrameLevel);
    m_entities.UpdateAll(kFrameLevel);
    m_entities.CollisionCheck();
    m_scene->Simulate(kFrameTime);
    m_scene->FetchResults();
    m_entities.ApplyPhysicsResults();
}

void FrameWorld::TearDown() { m_entities.DestroyAll(); }

int32_t FrameWorld::LiveEntities() const {
    int32_t live = 0;
    for (int32_t i = 0; i < m_entities.GetSlotCount(); ++i) {
        const CEntity* entity = m_entities.GetEntity(i);
        live += entity && entity->IsLive();
    }
    return live;
}

}  // namespace bench
