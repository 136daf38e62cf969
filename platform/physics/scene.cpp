#include "platform/physics/scene.h"

#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_world.h"

namespace physics {

namespace {

// The runtime averages the two materials of a contact; Bullet would multiply them.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * 0.5f;
}

btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

bool SameOnBodies(const Material& a, const Material& b) {
    return a.dynamicFriction == b.dynamicFriction && a.restitution == b.restitution;
}

}  // namespace

Scene::Scene(const SceneDescriptor& descriptor)
    : m_bullet(std::make_unique<BulletWorld>()), m_materials(1), m_appliedMaterials(1) {
    m_bullet->world.setGravity(ToBullet(descriptor.gravity));
    m_bullet->world.setInternalTickCallback(&Scene::AfterSubStep, this);
    // Process-wide in Bullet; every scene sets the same.
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
}

// The actors leave the world before it goes.
Scene::~Scene() { ReleaseAllActors(); }

void Scene::Simulate(float elapsedTime) {
    if (m_pairClassUpdate) m_pairClassUpdate(*this);
    ApplyMaterials();
    if (m_bullet->world.stepSimulation(elapsedTime, kMaxSubSteps, kFixedTimeStep) > 0) GatherContactPairs();
    m_resultsPending = true;
}

bool Scene::FetchResults() {
    const bool pending = m_resultsPending;
    m_resultsPending = false;
    if (pending) ReportContactPairs();
    return pending;
}

Vec3 Scene::Gravity() const { return FromBullet(m_bullet->world.getGravity()); }

void Scene::AfterSubStep(btDynamicsWorld* world, float step) {
    Scene* scene = static_cast<Scene*>(world->getWorldUserInfo());
    for (Actor* actor : scene->m_bullet->world.SolverActors()) actor->AfterSolverStep(step);
    scene->RecordTouches();
}

std::optional<MaterialIndex> Scene::CreateMaterial(const Material& material) {
    if (m_materials.size() >= kMaxMaterials) return std::nullopt;
    // The copy first: the step walks the materials, which must never outnumber their copies.
    m_appliedMaterials.push_back(material);
    m_materials.push_back(material);
    return static_cast<MaterialIndex>(m_materials.size() - 1);
}

Material* Scene::GetMaterial(MaterialIndex index) { return index < m_materials.size() ? &m_materials[index] : nullptr; }

// Bullet keeps one material per body: an actor takes the material of its first shape. A new
// actor takes it when it is made; the others again only once one of the materials changed.
void Scene::ApplyMaterials() {
    bool changed = false;
    for (size_t i = 0; i < m_materials.size(); ++i) {
        if (SameOnBodies(m_materials[i], m_appliedMaterials[i])) continue;
        m_appliedMaterials[i] = m_materials[i];
        changed = true;
    }
    if (!changed) return;
    for (const std::unique_ptr<Actor>& actor : m_actors) ApplyMaterial(*actor);
}

void Scene::ApplyMaterial(Actor& actor) const {
    const Material& material = m_materials[actor.GetMaterial()];
    actor.GetBulletBody()->setFriction(material.dynamicFriction);
    actor.GetBulletBody()->setRestitution(material.restitution);
}

}  // namespace physics
