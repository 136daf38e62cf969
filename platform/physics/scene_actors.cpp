#include <algorithm>
#include <cmath>
#include <new>

#include "platform/physics/bullet_world.h"
#include "platform/physics/scene.h"

namespace physics {

namespace {

bool IsUsable(const ActorDesc& descriptor) {
    const Vec3& s = descriptor.shape.scale;
    return descriptor.shape.mesh != nullptr && !descriptor.hasBody && s.x != 0.0f && s.y != 0.0f && s.z != 0.0f;
}

}  // namespace

Actor* Scene::CreateActor(const ActorDesc& descriptor) {
    if (!IsUsable(descriptor)) return nullptr;
    try {
        m_actors.push_back(std::unique_ptr<Actor>(new Actor(descriptor)));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    m_bullet->world.addRigidBody(m_actors.back()->GetBulletBody());
    return m_actors.back().get();
}

void Scene::ReleaseActor(Actor* actor) {
    const auto owned = [actor](const std::unique_ptr<Actor>& candidate) { return candidate.get() == actor; };
    const auto found = std::find_if(m_actors.begin(), m_actors.end(), owned);
    if (found == m_actors.end()) return;
    m_bullet->world.removeRigidBody((*found)->GetBulletBody());
    m_actors.erase(found);
}

void Scene::ReleaseAllActors() {
    for (const std::unique_ptr<Actor>& actor : m_actors) m_bullet->world.removeRigidBody(actor->GetBulletBody());
    m_actors.clear();
}

bool Scene::RaycastClosest(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit* hit) const {
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    if (length == 0.0f || maxDistance <= 0.0f) return false;
    const float reach = maxDistance / length;
    const btVector3 from(origin.x, origin.y, origin.z);
    const btVector3 to = from + btVector3(direction.x, direction.y, direction.z) * reach;
    btCollisionWorld::ClosestRayResultCallback result(from, to);
    m_bullet->world.rayTest(from, to, result);
    if (!result.hasHit()) return false;
    if (hit != nullptr) {
        hit->actor = static_cast<Actor*>(result.m_collisionObject->getUserPointer());
        hit->point = {result.m_hitPointWorld.x(), result.m_hitPointWorld.y(), result.m_hitPointWorld.z()};
        hit->normal = {result.m_hitNormalWorld.x(), result.m_hitNormalWorld.y(), result.m_hitNormalWorld.z()};
        hit->distance = result.m_closestHitFraction * maxDistance;
    }
    return true;
}

}  // namespace physics
