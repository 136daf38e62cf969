#pragma once
// A generated level for the frame benchmark: NPCs, live bullets and particle emitters made
// through the game's own managers, each with a sphere actor in a Bullet-backed scene, installed
// as the game's globals while it lives.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/entities/entity_manager.h"
#include "game/level/level_object_lookup.h"
#include "game/systems/system_manager.h"
#include "platform/physics/scene.h"
#include "platform/physics/sdk.h"

namespace bench {

constexpr int32_t kFrameLevel = 1;
constexpr float kFrameTime = 1.0f / 60.0f;

struct WorldSize {
    int64_t npcs = 0, bullets = 0, emitters = 0;
    int64_t Total() const { return npcs + bullets + emitters; }
};

// Where the actor of the i-th object starts and how fast it moves, shared with the floor.
struct ActorStart {
    float x, y, z;
    float vx, vy, vz;
};
std::vector<ActorStart> ActorStarts(const WorldSize& size);
constexpr float kActorRadius = 1.0f;

class FrameWorld {
public:
    explicit FrameWorld(const WorldSize& size);
    FrameWorld(const FrameWorld&) = delete;
    ~FrameWorld();

    // One frame of the game's update: systems, entities, the physics step and its results.
    void Frame();
    // The level's end: every entity destroyed, each releasing its actor.
    void TearDown();
    int32_t LiveEntities() const;

private:
    void Populate(const WorldSize& size);

    CEntityManager m_entities;
    CSystemManager m_systems;
    std::unique_ptr<LevelObjectLookup> m_levelObjects;
    physics::SDK* m_sdk;
    physics::Scene* m_scene;
};

}  // namespace bench
