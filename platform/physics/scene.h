#pragma once
// A physics scene: a Bullet dynamics world, made and released through the SDK.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/physics/actor.h"
#include "platform/physics/vector.h"

namespace physics {

struct BulletWorld;

struct SceneDescriptor {
    Vec3 gravity;
};

class Scene {
public:
    // The runtime's default stepping: fixed steps of 1/60 s, at most 8 of them per call.
    static constexpr float kFixedTimeStep = 1.0f / 60.0f;
    static constexpr int kMaxSubSteps = 8;

    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Advances the world by elapsedTime seconds.
    void Simulate(float elapsedTime);
    // True once after each Simulate: the results of that step are in place.
    bool FetchResults();

    Vec3 Gravity() const;

    // Null when the description cannot be made: no mesh, a body asked for, or a zero scale.
    Actor* CreateActor(const ActorDesc& descriptor);
    // Releases an actor of this scene; any other pointer is ignored.
    void ReleaseActor(Actor* actor);
    size_t ActorCount() const { return m_actors.size(); }
    // The first actor on the segment from origin along direction (need not be unit) for at
    // most maxDistance; false when nothing is met.
    bool RaycastClosest(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit* hit) const;

private:
    friend class SDK;
    explicit Scene(const SceneDescriptor& descriptor);
    void ReleaseAllActors();

    std::unique_ptr<BulletWorld> m_bullet;
    std::vector<std::unique_ptr<Actor>> m_actors;
    bool m_resultsPending = false;
};

}  // namespace physics
