#pragma once
// A physics scene: a Bullet dynamics world, made and released through the SDK.
#include <memory>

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

private:
    friend class SDK;
    explicit Scene(const SceneDescriptor& descriptor);

    std::unique_ptr<BulletWorld> m_bullet;
    bool m_resultsPending = false;
};

}  // namespace physics
