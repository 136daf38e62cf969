/*
 * Gives an entity the physics actor that its model information calls for and stores it on the
 * entity. Control splits on the collision primitive: the sphere-and-mesh kind cooks the entity's
 * collision model, and the other kinds go through an actor description with a material from the
 * scene's table. On both paths the actor's user data is the entity, which is how code holding only
 * the actor can get back to it.
 */
#include "flow/physics/physx_primitive.h"

#include <algorithm>
#include <optional>

#include "basics/basics_globals.h"
#include "basics/error_context.h"
#include "basics/error_log.h"
#include "engine/model_info/collision_shape.h"
#include "engine/model_info/model_info.h"
#include "engine/models/skinned_model.h"
#include "flow/physics/physics_scene.h"
#include "flow/physics/physx_actor_description.h"
#include "game/entities/entity.h"
#include "platform/os/printable_name.h"
#include "platform/physics/scene.h"

ZOVK_TRACE_SOURCE("newleveleditor");

namespace {

physics::Material MaterialOf(const CModelInfo& info) {
    physics::Material material;
    // Capped before the comparison in MaterialFor, so restitutions of 1.5 and 2.0 both become 1.0
    // and, with equal friction, share one material.
    material.restitution = std::min(info.m_restitution, 1.0f);
    material.staticFriction = info.m_staticFriction;
    material.dynamicFriction = info.m_dynamicFriction;
    return material;
}

bool SameMaterial(const physics::Material& a, const physics::Material& b) {
    return a.restitution == b.restitution && a.staticFriction == b.staticFriction &&
           a.dynamicFriction == b.dynamicFriction;
}

// Entities of one model share its material, so that a long game of spawned entities cannot
// use up the scene's material table.
std::optional<physics::MaterialIndex> MaterialFor(physics::Scene& scene, const CModelInfo& info) {
    const physics::Material wanted = MaterialOf(info);
    // The search begins at 1, so the material at index 0 is never handed to a model, even if its
    // values match.
    for (size_t index = 1; index < physics::Scene::kMaxMaterials; ++index) {
        const physics::Material* made = scene.GetMaterial(static_cast<physics::MaterialIndex>(index));
        if (!made) break;
        if (SameMaterial(*made, wanted)) return static_cast<physics::MaterialIndex>(index);
    }
    return scene.CreateMaterial(wanted);
}

// The actor is left unset when there is no collision model or the cooking yields nothing.
void CookCollisionMesh(CEntity& entity) {
    CSkinnedModel* collisionModel = entity.GetCollisionModel();
    if (!collisionModel) return;
    physics::Actor* actor = collisionModel->CookTriangleMesh();
    if (!actor) return;
    actor->SetUserData(&entity);
    entity.SetActor(actor);
}

}  // namespace

void CreatePhysXPrimitive(CEntity* entity, bool isStatic) {
    ZOVK_TRACE_AUTO("CreatePhysXPrimitive");
    physics::Scene* scene = CurrentPhysicsScene();
    if (!scene || !entity || !entity->GetModelInfo() || entity->GetActor()) return;
    const CModelInfo& info = *entity->GetModelInfo();
    const int32_t primitive = info.GetCollisionPrimitive();
    if (primitive == kCollisionNone) return;
    if (primitive == kCollisionSphereAndMesh) {
        CookCollisionMesh(*entity);
        return;
    }
    physics::ActorDesc description = PhysXActorDescription(*entity, isStatic, MaterialFor(*scene, info));
    // Must be set before CreateActor, because PhysXActorDescription leaves it unset.
    description.userData = entity;
    physics::Actor* actor = scene->CreateActor(description);
    entity->SetActor(actor);
    if (!actor && g_pErrorLog) {
        g_pErrorLog->LogError(u"Unable to create PhysX Actor for entity %s.", os::PrintableName(entity->GetName()).c_str());
    }
}
