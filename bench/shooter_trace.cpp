/*
 * Records where the physics bodies of the game's entities stand after a played frame and writes
 * the whole record to a binary file. RecordFrame walks the entity slots, gives each newly met
 * actor the next free index and stores its radius under that index; frames then refer to bodies by
 * index alone. Write spreads these sparse frames into a dense table, so it belongs after the last
 * RecordFrame.
 */
#include "bench/shooter_trace.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <bit>
#include <fstream>
#include <limits>
#include <stdexcept>

#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "platform/physics/actor.h"

namespace bench {

namespace {

// Low byte first whatever the machine's own order: 258 goes out as 2, 1, 0, 0.
void PutInt32(std::ofstream& out, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out.put(static_cast<char>((bits >> shift) & 0xFF));
}

void PutFloat(std::ofstream& out, float value) { PutInt32(out, std::bit_cast<int32_t>(value)); }

float BoundingRadius(const physics::Actor& actor) {
    const btRigidBody* body = actor.GetBulletBody();
    if (!body || !body->getCollisionShape()) return 0.0f;
    btVector3 centre;
    btScalar radius = 0;
    body->getCollisionShape()->getBoundingSphere(centre, radius);
    return radius;
}

}  // namespace

void ShooterTrace::RecordFrame() {
    std::vector<TracedBody>& frame = m_frames.emplace_back();
    for (int32_t slot = 0; slot < g_pEntityManager->GetSlotCount(); ++slot) {
        const CEntity* entity = g_pEntityManager->GetEntity(slot);
        const physics::Actor* actor = entity ? entity->GetActor() : nullptr;
        if (!actor || !actor->GetBulletBody()) continue;
        // The index offered is the count of radii so far, so a new actor's index is also its place
        // in m_radii. A known actor keeps its index and its first measured radius.
        const auto [found, made] = m_indexOfActor.try_emplace(actor->GetCreationNumber(), m_radii.size());
        if (made) m_radii.push_back(BoundingRadius(*actor));
        const physics::Vec3 at = actor->GetGlobalPosition();
        frame.push_back({found->second, at.x, at.y, at.z});
    }
}

void ShooterTrace::Write(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::binary);
    if (!out) throw std::runtime_error("cannot write " + file.string());
    out.write("ZTRACE01", 8);
    PutInt32(out, static_cast<int32_t>(m_radii.size()));
    PutInt32(out, static_cast<int32_t>(m_frames.size()));
    for (float radius : m_radii) PutFloat(out, radius);
    constexpr float kAbsent = std::numeric_limits<float>::quiet_NaN();
    std::vector<float> centres(m_radii.size() * 3);
    for (const std::vector<TracedBody>& frame : m_frames) {
        // One buffer serves all frames, so it is reset for each: an absent body stays NaN, 0, 0,
        // while body 2, if present, fills places 6 to 8.
        std::fill(centres.begin(), centres.end(), 0.0f);
        for (size_t body = 0; body < m_radii.size(); ++body) centres[body * 3] = kAbsent;
        for (const TracedBody& body : frame) {
            centres[body.index * 3] = body.x;
            centres[body.index * 3 + 1] = body.y;
            centres[body.index * 3 + 2] = body.z;
        }
        for (float value : centres) PutFloat(out, value);
    }
}

}  // namespace bench
