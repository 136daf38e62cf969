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

// What an actor alone tells of its pairs: an actor of no entity (the ground plane) keeps the first
// class, which pairs with every class; an entity's actor takes its team, or a class for a team the
// matrix has no entry for, or one for an entity that never collides.
constexpr uint8_t kTeamOutsideMatrixClass = kTeamMatrixSide;
constexpr uint8_t kNeverCollidingClass = kTeamMatrixSide + 1;
static_assert(kNeverCollidingClass < physics::kPairClasses);

uint8_t PairClassOf(const CEntity& entity) {
    const int32_t team = TeamOf(&entity);
    if (entity.IsHidden() || team == kNeverCollidingTeam) return kNeverCollidingClass;
    return HasMatrixEntry(team) ? static_cast<uint8_t>(team) : kTeamOutsideMatrixClass;
}

bool ClassesCollide(uint8_t first, uint8_t second, const CLevelMap* level) {
    if (first == physics::kFirstPairClass || second == physics::kFirstPairClass) return true;
    if (first == kNeverCollidingClass || second == kNeverCollidingClass) return false;
    return TeamsCollide(first, second, level);
}

physics::PairClassRows PairClassRowsOf(const CLevelMap* level) {
    physics::PairClassRows rows = physics::EveryPairOfClasses();
    for (uint8_t first = 0; first <= kNeverCollidingClass; ++first) {
        for (uint8_t second = 0; second <= kNeverCollidingClass; ++second) {
            if (!ClassesCollide(first, second, level)) rows[first] &= ~(1u << second);
        }
    }
    return rows;
}

// Before each step, so that the broadphase makes no pair the teams or Hidden refuse.
void UpdatePairClasses(physics::Scene& scene) {
    scene.SetPairClassRows(PairClassRowsOf(LevelContainerCurrentLevel()));
    for (int32_t slot = 0; g_pEntityManager && slot < g_pEntityManager->GetSlotCount(); ++slot) {
        const CEntity* entity = g_pEntityManager->GetEntity(slot);
        if (entity && entity->GetActor()) entity->GetActor()->SetPairClass(PairClassOf(*entity));
    }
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

// False for a pair whose report would reach no handler now, by what only the pair tells (the
// pair classes took the rest); asked again at every step.
bool MayCollide(const physics::Actor& first, const physics::Actor& second) {
    if (IsGroundPlane(&first) || IsGroundPlane(&second)) return true;
    const CEntity* a = EntityOfActor(&first);
    const CEntity* b = EntityOfActor(&second);
    return a && b && !Related(a, b) && !ShotsOfOneWeapon(*a, *b);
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
    scene.SetPairClassUpdate(UpdatePairClasses);
}
