/*
 * Turns collisions into damage, score and a change of motion. OnCollision drops repeats, then
 * sends a bullet to TakeBulletHit and anything else to TakeContactDamage and RespondToCollision.
 * Both damage paths go through ApplyDamage and compare the health before and after it, so a kill
 * scores only when the health falls from above 0 to below 1. CollideInScreenSpace finds hits by
 * sweeping the actor along the camera direction and reports them to both entities.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "basics/angles.h"
#include "basics/vector_helpers.h"
#include "engine/camera/camera_globals.h"
#include "engine/model_info/model_info.h"
#include "game/entities/entity.h"
#include "game/entities/entity_kind.h"
#include "game/entities/entity_manager.h"
#include "game/entities/entity_of_actor.h"
#include "game/event_log_link.h"
#include "game/game_globals.h"
#include "game/kinds/bullet.h"
#include "game/kinds/npc.h"
#include "game/kinds/player.h"
#include "platform/os/saturating_cast.h"
#include "platform/os/text.h"
#include "platform/physics/actor.h"

namespace {

constexpr float kContactDamageScale = 100.0f;
constexpr float kScreenSpaceSweep = 1000.0f;

bool IsKind(const CEntity& entity, EntityKind kind) { return entity.GetKind() == KindNumber(kind); }

// Particle emitters and plain entities are never harmed.
bool TakesDamage(const CEntity& entity) {
    return !IsKind(entity, EntityKind::ParticleEmitter) && !IsKind(entity, EntityKind::PlainEntity);
}

void LogDamage(const CEntity& victim, float amount, const CEntity* source) {
    if (!g_pEventLog) return;
    std::u16string line = victim.GetName();
    line += u" received ";
    line += os::Utf8ToUtf16(os::FormatNarrow("%.2f", amount));
    line += u" damage from ";
    line += source ? source->GetName() : u"Unknown";
    g_pEventLog->AddEvent(line.c_str(), false);
}

CEntity* FindOwner(int32_t uid) {
    // A UID of -1 means no owner. The damage then has no source, and ScoreKillFor gives nobody the
    // kill.
    return (uid == -1 || !g_pEntityManager) ? nullptr : g_pEntityManager->FindEntityByUID(uid, true);
}

}  // namespace

// A negative amount raises the health, because it is subtracted. An amount of 0 still records the
// source and runs the Damaged behaviours, but writes no log line and runs no event action.
void CEntity::ApplyDamage(float amount, CEntity* source) {
    if (IsKind(*this, EntityKind::Player)) {
        const Player* player = dynamic_cast<const Player*>(this);
        if (player && player->GetInvulnerabilityLeft() > 0) return;
    }
    // The parent takes the whole amount under its own checks, and the return leaves this entity's
    // health, log and events untouched.
    if (m_parent && (m_attachmentFlags & kAttachHealth)) {
        m_parent->ApplyDamage(amount, source);
        return;
    }
    if (amount > 0) {
        LogDamage(*this, amount, source);
        m_upgrades.RemoveOnDamage();
    }
    // Computed in 64 bits, so that neither a large hit nor a large negative amount overflows
    // before the clamp. The fraction is cut off: 2.9 takes 2 points and 0.5 takes none.
    const int64_t health = static_cast<int64_t>(m_health) - os::TruncateToInt32(amount);
    m_health = static_cast<int32_t>(std::clamp<int64_t>(health, 0, INT32_MAX));
    m_lastDamageSource = source;
    RunBehaviours(BehaviourSlot::Damaged, source);
    if (amount != 0) RunEventAction(EventNumber(EntityEvent::Damage), source);
}

void CEntity::OnCollision(CEntity* other, const CVector3& point, const CVector3& normal) {
    if (!other) return;
    const int32_t frame = FrameCounter;
    const bool sameFrame = frame == m_lastCollisionFrame;
    const bool hitBefore =
        std::find(m_collidedUIDs.begin(), m_collidedUIDs.end(), other->GetUID()) != m_collidedUIDs.end();
    // A bullet that hit the same entity in the frame before does not hit it again in this one.
    if (IsKind(*this, EntityKind::Bullet) && frame == m_lastCollisionFrame + 1 && hitBefore) return;
    // In screen space each entity sweeps and reports to both sides, so a pair can come up twice in
    // one frame. The second report is dropped.
    if (g_CurrentLevelRules.screenSpaceCollision && sameFrame && hitBefore) return;
    // Must come after the two tests above, which look for the other entity in the lists of the
    // earlier collision.
    if (!sameFrame) {
        // Only the frame of the last collision is kept, so the lists never grow past one frame.
        m_contactPoints.clear();
        m_collidedUIDs.clear();
    }
    m_collidedUIDs.push_back(other->GetUID());
    m_contactPoints.push_back(point);
    if (IsKind(*other, EntityKind::Bullet)) {
        TakeBulletHit(*other);
    } else {
        TakeContactDamage(*other);
        // Saved after the damage, so the check below falls back on the motion as it was just
        // before the response.
        const CVector3 position = m_position, velocity = m_velocity, rotation = m_rotation;
        RespondToCollision(normal);
        KeepFiniteMotion(position, velocity, rotation);
        m_frameFlags |= kFrameCollided;
    }
    RunBehaviours(BehaviourSlot::Collided, other);
    // Set at the end, because the tests at the top compare with the frame of the earlier
    // collision.
    m_lastCollisionFrame = frame;
}

// Three victims of one team within the chain time count 1, 2, 3, and a victim of another team
// starts again at 1. Each hit renews the full chain time.
void CEntity::CountChainHit(const CEntity* victim) {
    if (!victim) return;
    // A kill after the chain ran out starts a new chain: counting it as nothing would leave the
    // first kill of every chain, and every kill of a level without a chain time, at 0.
    if (victim->m_team == m_lastChainedTeam && m_chainTime > 0) {
        ++m_chainCount;
    } else {
        m_lastChainedTeam = victim->m_team;
        m_chainCount = 1;
    }
    m_chainTime = g_CurrentLevelRules.chainTime;
}

void CEntity::TakeBulletHit(const CEntity& other) {
    const Bullet* bullet = dynamic_cast<const Bullet*>(&other);
    const int32_t ownerUID = bullet ? bullet->GetOwnerUID() : -1;
    CEntity* owner = FindOwner(ownerUID);
    const bool ownShot = ownerUID != -1 && ownerUID == GetUID();
    // An entity's own shot does 0 damage but still goes through ApplyDamage, so its Damaged
    // behaviours run.
    const float damage = (ownShot || !bullet) ? 0.0f : bullet->GetDamage() * bullet->GetDamageMultiplier();
    if (TakesDamage(*this)) {
        const int32_t before = GetHealth();
        ApplyDamage(damage, owner);
        if (GetHealth() < 1 && before > 0) ScoreKillFor(owner);
    }
    m_frameFlags |= kFrameHitByBullet;
}

void CEntity::TakeContactDamage(CEntity& other) {
    if (!TakesDamage(*this)) return;
    const int32_t before = GetHealth();
    // An entity without model information does damage but is not named as the source.
    ApplyDamage(ContactDamage(other), other.m_modelInfo ? &other : nullptr);
    // The other entity scores only if it has health left itself.
    if (GetHealth() < 1 && before > 0 && other.GetHealth() >= 1) ScoreKillFor(&other);
}

float CEntity::ContactDamage(const CEntity& other) const {
    const CModelInfo* model = other.m_modelInfo;
    if (!model) return (m_acceleration + other.m_acceleration) * kContactDamageScale;
    // Max Speed comes from the file: none (0 or less) counts as no speed at all.
    const float speedFraction = m_maxSpeed > 0 ? m_velocity.Length() / m_maxSpeed : 0.0f;
    const float atMin = model->m_damageAtMinSpeed / 100.0f;
    const float atMax = model->m_damageAtMaxSpeed / 100.0f;
    // Goes in a straight line from the share at rest to the share at Max Speed. With a collision
    // damage of 50 and shares of 20 and 100 percent, half of Max Speed gives 0.8 * 50 * 0.5 + 50 *
    // 0.2 = 30.
    return (atMax - atMin) * model->m_collisionDamage * speedFraction + model->m_collisionDamage * atMin;
}

void CEntity::ScoreKillFor(CEntity* scorer) {
    Player* player = (scorer && IsKind(*scorer, EntityKind::Player)) ? dynamic_cast<Player*>(scorer) : nullptr;
    if (!player) return;
    // The fraction is cut off: a score of 75 at a multiplier of 1.5 adds 112.
    player->AddToScore(os::TruncateToInt32(static_cast<double>(m_killScore) * player->m_scoreMultiplier));
    player->CountChainHit(this);
}

// Response codes without a case here leave the motion unchanged.
void CEntity::RespondToCollision(const CVector3& normal) {
    const float speed = m_velocity.Length();
    // A screen-space hit has no normal to turn by.
    const bool hasNormal = normal.LengthSquared() > 0;
    switch (m_collisionResponse) {
        case 1:
            if (hasNormal) m_rotation = normal.DirectionToAngles() + CVector3(kPi / 2, 0, 0);
            break;
        case 5:
            m_velocity = {0, 0, 0};
            PlayEffect(EventNumber(EntityEvent::Stop), true);
            // Bullets and NPCs hold movement state of their own beside m_velocity, and it is
            // cleared as well.
            if (auto* bullet = dynamic_cast<Bullet*>(this)) bullet->SetSpeed(0);
            if (auto* npc = dynamic_cast<NPC*>(this)) npc->Movement().ClearMovingSteps();
            break;
        case 6:
        case 9:
            // A half turn about the side axis reverses the forward direction. The velocity then
            // follows it at the speed measured before the turn.
            m_forward = TurnAboutAxis(m_forward, m_side, kPi);
            m_velocity = m_forward * speed;
            m_rotation = m_rotation.OppositeAngles();
            break;
        case 7:
        case 8:
        case 10:
        case 11: {
            // 7 and 8 turn about the side axis, 10 and 11 about the up axis. 7 and 10 make a
            // quarter turn, 8 and 11 three quarters, which equals a quarter the other way.
            const CVector3& axis = m_collisionResponse <= 8 ? m_side : m_up;
            const bool quarter = m_collisionResponse == 7 || m_collisionResponse == 10;
            const float turn = quarter ? kPi / 2 : 3 * kPi / 2;
            m_forward = TurnAboutAxis(m_forward, axis, turn);
            // A forward vector of length 0 has no direction to turn into angles, so the rotation
            // stays.
            if (m_forward.LengthSquared() > 0) m_rotation = m_forward.DirectionToAngles() - CVector3(kPi / 2, 0, 0);
            break;
        }
        default:
            break;
    }
    // Applies to any response other than 0, including codes the switch does not handle.
    auto* bullet = m_collisionResponse != 0 ? dynamic_cast<Bullet*>(this) : nullptr;
    if (bullet) bullet->ReleaseCarryingParticle();
}

[[gnu::hot]] void CEntity::CollideInScreenSpace() {
    const bool screenSpace = g_CurrentLevelRules.screenSpaceCollision && g_pCameraDirection;
    // Without either sweep the entity has nothing to do here, and its actor is not read.
    if (!screenSpace && m_collisionResponse != 5) return;
    if (!IsEnabled() || !m_actor || m_actor->IsCollisionDisabled()) return;
    if (screenSpace) {
        // The long sweep along the view lets entities at different depths meet when one covers the
        // other on screen.
        const CVector3 motion = *g_pCameraDirection * kScreenSpaceSweep;
        physics::SweepHit hit;
        CEntity* other =
            m_actor->SweepAlongView({motion.x, motion.y, motion.z}, &hit) ? EntityOfActor(hit.actor) : nullptr;
        if (other && other != this) {
            // Both sides are told, each with its own position as the contact point. The zero
            // normal tells RespondToCollision that there is no surface to turn by.
            OnCollision(other, m_position, {0, 0, 0});
            other->OnCollision(this, other->m_position, {0, 0, 0});
        }
    }
    const bool modelPhysics = m_modelInfo && m_modelInfo->m_physicsEnabled;
    physics::SweepHit overlap;
    // A sweep of zero length tests for an overlap at the present place. If there is one, the
    // entity goes back to where the step began, unless its model has physics enabled.
    if (m_collisionResponse == 5 && !modelPhysics && m_actor->LinearSweep({0, 0, 0}, &overlap)) {
        m_position = m_stepStartPosition;
    }
}
