/*
 * Decides which pairs may collide and turns Bullet's manifolds into touch events. Each sub-step
 * adds its touching pairs to a map keyed by the two creation numbers; after stepping, that map is
 * compared with the one from the previous stepped Simulate to tell new, lasting and ended touches
 * apart. The resulting pairs wait until FetchResults hands them to the report. The maps and the
 * waiting list hold plain actor pointers, so a released actor has to be taken out of all three.
 */
#include <algorithm>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/scene.h"

namespace physics {

namespace {

// Bullet keeps contact points a little apart too; only these count as touching.
constexpr float kTouchDistance = 0.01f;

Actor* ActorOf(const btCollisionObject* object) { return static_cast<Actor*>(object->getUserPointer()); }

// The distance is negative where the bodies overlap, so penetrating points count as well as those
// up to the limit.
const btManifoldPoint* FirstTouchingPoint(const btPersistentManifold& manifold) {
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        if (manifold.getContactPoint(i).getDistance() <= kTouchDistance) return &manifold.getContactPoint(i);
    }
    return nullptr;
}

// Both actors must still be set, so this is not for pending pairs once a release may have nulled a
// side.
std::pair<uint32_t, uint32_t> KeyOf(const ContactPair& pair) {
    return {pair.actors[0]->GetCreationNumber(), pair.actors[1]->GetCreationNumber()};
}

bool Holds(const ContactPair& pair, const Actor* actor) { return pair.actors[0] == actor || pair.actors[1] == actor; }

}  // namespace

bool FilteringDispatcher::needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) {
    if (!btCollisionDispatcher::needsCollision(body0, body1)) return false;
    if (!filter) return true;
    const Actor* a = ActorOf(body0);
    const Actor* b = ActorOf(body1);
    if (a->IsMovedBySolver() || b->IsMovedBySolver()) return true;
    // The filter sees the lower creation number first whatever Bullet's order: bodies 7 and 3 are
    // asked as (3, 7).
    return a->GetCreationNumber() < b->GetCreationNumber() ? filter(*a, *b) : filter(*b, *a);
}

void Scene::SetPairFilter(std::function<bool(const Actor& first, const Actor& second)> filter) {
    m_bullet->dispatcher.filter = std::move(filter);
}

void Scene::SetPairClassRows(const PairClassRows& rows) {
    // Equal rows return early, which saves refiltering every pair when an update sets the same
    // rows before each step.
    if (rows == m_bullet->pairFilter.rows) return;
    m_bullet->pairFilter.rows = rows;
    m_bullet->world.RefilterAllPairs();
}

size_t Scene::BroadphasePairCount() const {
    return static_cast<size_t>(m_bullet->broadphase.getOverlappingPairCache()->getNumOverlappingPairs());
}

void Scene::SetActorGroupPairFlags(uint16_t group0, uint16_t group1, uint32_t flags) {
    // Groups (5, 2) and (2, 5) both land on the key (2, 5). PairFlags orders its lookup the same
    // way, and a pair never set reads as 0, which reports nothing.
    m_groupPairFlags[std::minmax(group0, group1)] = flags;
}

uint32_t Scene::PairFlags(const Actor& first, const Actor& second) const {
    const auto found = m_groupPairFlags.find(std::minmax(first.GetGroup(), second.GetGroup()));
    return found == m_groupPairFlags.end() ? 0 : found->second;
}

// Keeps the first point of each pair over the sub-steps of one Simulate.
void Scene::RecordTouches() {
    btCollisionDispatcher& dispatcher = m_bullet->dispatcher;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        const btManifoldPoint* point = FirstTouchingPoint(manifold);
        if (point == nullptr) continue;
        Actor* a = ActorOf(manifold.getBody0());
        Actor* b = ActorOf(manifold.getBody1());
        // The lower number goes first, so a pair has one key whichever body Bullet names first.
        // The normal flips with the swap and thus points from actors[1] towards actors[0].
        const bool swapped = b->GetCreationNumber() < a->GetCreationNumber();
        ContactPair pair;
        pair.actors[0] = swapped ? b : a;
        pair.actors[1] = swapped ? a : b;
        pair.point = FromBullet((point->getPositionWorldOnA() + point->getPositionWorldOnB()) * 0.5f);
        // Bullet's normal points from body 1 towards body 0.
        pair.normal = FromBullet(swapped ? -point->m_normalWorldOnB : point->m_normalWorldOnB);
        // emplace leaves an entry already there alone, which is what keeps the earliest point.
        m_touchesThisStep.emplace(KeyOf(pair), pair);
    }
}

// Simulate calls this only when at least one sub-step ran; otherwise the empty map would make
// every lasting touch look ended.
void Scene::GatherContactPairs() {
    m_pendingPairs.clear();
    const auto add = [this](ContactPair pair, uint32_t events) {
        pair.events = events & PairFlags(*pair.actors[0], *pair.actors[1]);
        if (pair.events != 0) m_pendingPairs.push_back(pair);
    };
    for (const auto& [key, pair] : m_touchesThisStep) {
        add(pair, kNotifyOnTouch | (m_touchesBefore.contains(key) ? 0u : kNotifyOnStartTouch));
    }
    for (const auto& [key, pair] : m_touchesBefore) {
        if (m_touchesThisStep.contains(key)) continue;
        // An ended touch carries only its actors; the old point and normal are not passed on.
        ContactPair ended;
        ended.actors[0] = pair.actors[0];
        ended.actors[1] = pair.actors[1];
        add(ended, kNotifyOnEndTouch);
    }
    // The loops add lasting and ended touches as two separate runs; sorting merges them into
    // creation order. No key is in both, so the order is definite.
    std::sort(m_pendingPairs.begin(), m_pendingPairs.end(),
              [](const ContactPair& x, const ContactPair& y) { return KeyOf(x) < KeyOf(y); });
    m_touchesBefore = std::move(m_touchesThisStep);
    // A moved-from map has no promised content, so it is emptied explicitly for the next
    // sub-steps.
    m_touchesThisStep.clear();
}

// By index: a report that releases actors marks the pairs still to come.
void Scene::ReportContactPairs() {
    for (size_t i = 0; m_report && i < m_pendingPairs.size(); ++i) m_report(m_pendingPairs[i]);
    m_pendingPairs.clear();
}

// A released actor gets no end-touch event, as its history goes too. Pending pairs are marked and
// not erased, because ReportContactPairs may be walking them by index when a report releases an
// actor.
void Scene::ForgetTouches(const Actor* actor) {
    std::erase_if(m_touchesThisStep, [actor](const auto& entry) { return Holds(entry.second, actor); });
    std::erase_if(m_touchesBefore, [actor](const auto& entry) { return Holds(entry.second, actor); });
    for (ContactPair& pair : m_pendingPairs) {
        for (int side = 0; side < 2; ++side) {
            if (pair.actors[side] != actor) continue;
            pair.actors[side] = nullptr;
            pair.isDeletedActor[side] = true;
        }
    }
}

}  // namespace physics
