#pragma once
// A physics scene: a Bullet dynamics world, made and released through the SDK.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/physics/actor.h"
#include "platform/physics/contact_report.h"
#include "platform/physics/material.h"
#include "platform/physics/pair_class.h"
#include "platform/physics/vector.h"

class btDynamicsWorld;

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
    static constexpr size_t kMaxMaterials = 1u << 16;

    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Advances the world by elapsedTime seconds.
    void Simulate(float elapsedTime);
    // True once after each Simulate: the results of that step are in place, and the contact
    // report has been handed the pairs of that step.
    bool FetchResults();

    Vec3 Gravity() const;

    // None once every index is taken. Materials live as long as the scene.
    std::optional<MaterialIndex> CreateMaterial(const Material& material);
    // Null for an index the scene has not made. Changes reach the shapes at the next Simulate.
    Material* GetMaterial(MaterialIndex index);

    void SetContactReport(ContactReport report) { m_report = std::move(report); }
    // The events reported for touching actors of these two groups (in either order); none at first.
    void SetActorGroupPairFlags(uint16_t group0, uint16_t group1, uint32_t flags);

    // Whether two actors (the one made first first) may touch at all: the step never works out a
    // pair it refuses, so such a pair is never reported. It is not asked of a pair with a body the
    // solver moves, whose push is more than a report. Every pair may touch until one is set.
    void SetPairFilter(std::function<bool(const Actor& first, const Actor& second)> filter);
    // Which pair classes pair (see pair_class.h); the pairs already made follow.
    void SetPairClassRows(const PairClassRows& rows);
    // Called at the start of each Simulate, before any pair is made: where the actors' pair
    // classes and the rows are brought up to date.
    void SetPairClassUpdate(std::function<void(Scene& scene)> update) { m_pairClassUpdate = std::move(update); }

    // Null when the description cannot be made: no shape, a shape that is not usable or has a
    // material the scene has not made, a body with a plane or a mesh, a zero mesh scale.
    Actor* CreateActor(const ActorDesc& descriptor);
    // Releases an actor of this scene; any other pointer is ignored.
    void ReleaseActor(Actor* actor);
    size_t ActorCount() const { return m_actors.size(); }
    // The pairs of actors whose bounds meet that the broadphase holds for the next step.
    size_t BroadphasePairCount() const;
    // The first actor on the segment from origin along direction (need not be unit) for at
    // most maxDistance; false when nothing is met.
    bool RaycastClosest(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit* hit) const;

private:
    friend class SDK;
    using PairKey = std::pair<uint32_t, uint32_t>;  // the actors' creation numbers, lower first

    explicit Scene(const SceneDescriptor& descriptor);
    static void AfterSubStep(btDynamicsWorld* world, float step);
    bool IsUsable(const ActorDesc& descriptor) const;
    void ReleaseAllActors();
    void ApplyMaterials();
    void ApplyMaterial(Actor& actor) const;
    void RecordTouches();
    void GatherContactPairs();
    void ReportContactPairs();
    void ForgetTouches(const Actor* actor);
    uint32_t PairFlags(const Actor& first, const Actor& second) const;

    std::unique_ptr<BulletWorld> m_bullet;
    // In no order: a release moves the last actor into the gap, so tearing a level down stays
    // linear. The index finds an actor's place without trusting the pointer it is given.
    std::vector<std::unique_ptr<Actor>> m_actors;
    std::unordered_map<const Actor*, size_t> m_actorIndex;
    uint32_t m_actorsMade = 0;
    std::deque<Material> m_materials;
    std::vector<Material> m_appliedMaterials;  // as the bodies last took them
    ContactReport m_report;
    std::function<void(Scene& scene)> m_pairClassUpdate;
    std::map<std::pair<uint16_t, uint16_t>, uint32_t> m_groupPairFlags;
    std::map<PairKey, ContactPair> m_touchesThisStep;
    std::map<PairKey, ContactPair> m_touchesBefore;
    std::vector<ContactPair> m_pendingPairs;
    bool m_resultsPending = false;
};

}  // namespace physics
