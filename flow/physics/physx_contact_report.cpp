#include "flow/physics/physx_contact_report.h"

#include "basics/error_context.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite_pixel_collision.h"
#include "engine/model_info/model_info.h"
#include "flow/flow_globals.h"
#include "flow/level/new_level_editor.h"
#include "game/entities/entity.h"
#include "game/entities/entity_kind.h"
#include "game/entities/entity_manager.h"
#include "game/entities/entity_of_actor.h"
#include "game/game_globals.h"
#include "game/kinds/bullet_team_filter.h"
#include "game/kinds/shield.h"
#include "game/level/level_map.h"
#include "platform/physics/actor.h"
#include "platform/physics/contact_report.h"
#include "platform/physics/scene.h"

ZOVK_TRACE_SOURCE("newleveleditor");

namespace {

// Entities of this team never collide (the hidden lead of a formation).
constexpr int32_t kNeverCollidingTeam = 28;

bool IsGroundPlane(const physics::Actor* actor) {
    return actor && actor->GetShapeCount() == 1 && actor->GetShapeType(0) == physics::ShapeType::Plane;
}

bool Shields(const CEntity* shield, const CEntity* owner) {
    const auto* asShield = dynamic_cast<const Shield*>(shield);
    return asShield && asShield->GetOwner() == owner;
}

bool Related(const CEntity* a, const CEntity* b) {
    if (Shields(a, b) || Shields(b, a)) return true;
    return (a && a->GetParent() == b) || (b && b->GetParent() == a);
}

bool SpritesMiss(CEntity* a, CEntity* b, const CLevelMap* level) {
    if (!a || !b || !a->GetSprite() || !b->GetSprite()) return false;
    if (!level || !level->m_settings.preciseSpriteCollision) return false;
    return !CheckSpritePixelCollision(CollisionRenderTarget, a->GetSprite(), b->GetSprite(), false, false);
}

// A bullet keeps its own team; other entities take their model's collision group.
int32_t TeamOf(const CEntity* entity) {
    if (!entity) return -1;
    const CModelInfo* info = entity->GetModelInfo();
    if (info && entity->GetKind() != KindNumber(EntityKind::Bullet)) return info->m_collisionGroup;
    return entity->GetTeam();
}

bool HasMatrixEntry(int32_t team) { return team >= 1 && team < kTeamMatrixSide; }

// The matrix is read from A's row only.
bool TeamsCollide(int32_t teamA, int32_t teamB, const CLevelMap* level) {
    if (teamA == kNeverCollidingTeam || teamB == kNeverCollidingTeam) return false;
    if (!level || !HasMatrixEntry(teamA) || !HasMatrixEntry(teamB)) return true;
    return level->m_teamMatrix[teamA * kTeamMatrixSide + teamB] != 0;
}

CVector3 FromPhysics(const physics::Vec3& v) { return {v.x, v.y, v.z}; }

// A handler may destroy either entity, and its actor with it: each call needs both still there
// with their actors, asked of the entity manager without touching an actor that may be gone.
bool HeldWithActor(const CEntity* entity, const physics::Actor* actor) {
    return g_pEntityManager && g_pEntityManager->HoldsEntity(entity) && entity->GetActor() == actor;
}

bool StillThere(const physics::ContactPair& pair, const CEntity* a, const CEntity* b) {
    return HeldWithActor(a, pair.actors[0]) && HeldWithActor(b, pair.actors[1]);
}

void Collide(const physics::ContactPair& pair, CEntity* a, CEntity* b) {
    const CVector3 point = FromPhysics(pair.point);
    const CVector3 normal = FromPhysics(pair.normal);
    a->OnCollision(b, point, normal);
    if (StillThere(pair, a, b)) b->OnCollision(a, point, normal);
}

// False where the pair stops before its teams are weighed.
bool Dispatch(const physics::ContactPair& pair) {
    if (pair.isDeletedActor[0] || pair.isDeletedActor[1]) return false;
    CEntity* a = EntityOfActor(pair.actors[0]);
    CEntity* b = EntityOfActor(pair.actors[1]);
    // The scene makes its ground plane before any entity's actor, so it may come first.
    if (IsGroundPlane(pair.actors[0]) || IsGroundPlane(pair.actors[1])) {
        if (CEntity* toucher = IsGroundPlane(pair.actors[1]) ? a : b) toucher->OnPlaneContact();
        return true;
    }
    if (Related(a, b)) return false;
    const CLevelMap* level = LevelContainerCurrentLevel();
    if (SpritesMiss(a, b, level)) return false;
    const bool collide = TeamsCollide(TeamOf(a), TeamOf(b), level) && !(a && a->IsHidden());
    if (b && b->IsHidden()) return true;
    if (collide && a && b) Collide(pair, a, b);
    return true;
}

// False for a pair whose report would reach no handler now; asked again at every step.
bool MayCollide(const physics::Actor& first, const physics::Actor& second) {
    if (IsGroundPlane(&first) || IsGroundPlane(&second)) return true;
    const CEntity* a = EntityOfActor(&first);
    const CEntity* b = EntityOfActor(&second);
    if (!a || !b || a->IsHidden() || b->IsHidden() || Related(a, b)) return false;
    return TeamsCollide(TeamOf(a), TeamOf(b), LevelContainerCurrentLevel()) && !ShotsOfOneWeapon(*a, *b);
}

}  // namespace

void PhysXContactReport::onContactNotify(const physics::ContactPair& pair) {
    ZOVK_TRY("ZelvoraContactReport::onContactNotify");
    if (!Dispatch(pair)) return;
    ZOVK_END_TRY_AND_CONTINUE();
}

void InstallContactReport(physics::Scene& scene, PhysXContactReport& report) {
    scene.SetContactReport([&report](const physics::ContactPair& pair) { report.onContactNotify(pair); });
    scene.SetActorGroupPairFlags(0, 0, physics::kNotifyOnTouch);
    scene.SetPairFilter(MayCollide);
}
