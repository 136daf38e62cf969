#include "platform/physics/scene.h"

#include "platform/physics/bullet_world.h"

namespace physics {

Scene::Scene(const SceneDescriptor& descriptor) : m_bullet(std::make_unique<BulletWorld>()) {
    m_bullet->world.setGravity(btVector3(descriptor.gravity.x, descriptor.gravity.y, descriptor.gravity.z));
}

// The actors leave the world before it goes.
Scene::~Scene() { ReleaseAllActors(); }

void Scene::Simulate(float elapsedTime) {
    m_bullet->world.stepSimulation(elapsedTime, kMaxSubSteps, kFixedTimeStep);
    m_resultsPending = true;
}

bool Scene::FetchResults() {
    const bool pending = m_resultsPending;
    m_resultsPending = false;
    return pending;
}

Vec3 Scene::Gravity() const {
    const btVector3 gravity = m_bullet->world.getGravity();
    return {gravity.x(), gravity.y(), gravity.z()};
}

}  // namespace physics
