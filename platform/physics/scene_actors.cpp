/*
 * Makes and releases a scene's actors and casts rays against them. A description is checked before
 * anything is allocated; the new actor then goes into the owning array and the pointer index, and
 * enters the Bullet world last. Release goes through that index, so an unknown pointer is never
 * dereferenced.
 */
#include <algorithm>
#include <cmath>
#include <new>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/scene.h"

namespace physics {

namespace {

bool IsUsableMesh(const ActorDesc& descriptor) {
    const Vec3& s = descriptor.shape.scale;
    return !descriptor.body.has_value() && s.x != 0.0f && s.y != 0.0f && s.z != 0.0f;
}

}  // namespace

// A mesh may come with an empty shape list, for which all_of is true. Listed material indices are
// checked here because ApplyMaterial indexes without a check.
bool Scene::IsUsable(const ActorDesc& descriptor) const {
    if (descriptor.shape.mesh != nullptr && !IsUsableMesh(descriptor)) return false;
    if (descriptor.shape.mesh == nullptr && descriptor.shapes.empty()) return false;
    const auto usable = [&](const ShapeDesc& shape) {
        const bool staticOnly = shape.type == ShapeType::Plane;
        return physics::IsUsable(shape) && shape.material < m_materials.size() &&
               !(staticOnly && descriptor.body.has_value());
    };
    return std::all_of(descriptor.shapes.begin(), descriptor.shapes.end(), usable);
}

Actor* Scene::CreateActor(const ActorDesc& descriptor) {
    if (!IsUsable(descriptor)) return nullptr;
    std::unique_ptr<Actor> made;
    try {
        // The number is used up only on success: the first actor gets 1, and a failed attempt
        // leaves the next number as it was.
        made.reset(new Actor(descriptor, m_bullet->world, m_actorsMade + 1));
        // Room first, so that the push below cannot fail after the index names the actor.
        if (m_actors.size() == m_actors.capacity()) m_actors.reserve(std::max<size_t>(16, m_actors.capacity() * 2));
        m_actorIndex.emplace(made.get(), m_actors.size());
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    m_actors.push_back(std::move(made));
    ++m_actorsMade;
    ApplyMaterial(*m_actors.back());
    m_actors.back()->AddToWorld();
    return m_actors.back().get();
}

void Scene::ReleaseActor(Actor* actor) {
    const auto found = m_actorIndex.find(actor);
    if (found == m_actorIndex.end()) return;
    const size_t index = found->second;
    m_actorIndex.erase(found);
    // The touch records hold plain pointers, so they let go before the actor is destroyed on
    // return.
    ForgetTouches(actor);
    std::unique_ptr<Actor> released = std::move(m_actors[index]);
    // Releasing place 1 of five moves the actor at place 4 there and sets its index to 1. The last
    // actor is left out, since its emptied place would put a null key in the index.
    if (index + 1 != m_actors.size()) {
        m_actors[index] = std::move(m_actors.back());
        m_actorIndex[m_actors[index].get()] = index;
    }
    m_actors.pop_back();
}

void Scene::ReleaseAllActors() {
    m_touchesThisStep.clear();
    m_touchesBefore.clear();
    m_pendingPairs.clear();
    m_actorIndex.clear();
    m_actors.clear();
}

bool Scene::RaycastClosest(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit* hit) const {
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    if (length == 0.0f || maxDistance <= 0.0f) return false;
    // Direction (0, 0, 2) with maxDistance 10 gives reach 5 and an end 10 units away; a hit at
    // fraction 0.25 is then at distance 2.5.
    const float reach = maxDistance / length;
    const btVector3 from = ToBullet(origin);
    const btVector3 to = from + ToBullet(direction) * reach;
    btCollisionWorld::ClosestRayResultCallback result(from, to);
    m_bullet->world.rayTest(from, to, result);
    if (!result.hasHit()) return false;
    if (hit != nullptr) {
        hit->actor = static_cast<Actor*>(result.m_collisionObject->getUserPointer());
        hit->point = FromBullet(result.m_hitPointWorld);
        hit->normal = FromBullet(result.m_hitNormalWorld);
        hit->distance = result.m_closestHitFraction * maxDistance;
    }
    return true;
}

}  // namespace physics
