/*
 * Turns a new bullet into a flying shot. Launch draws on three sources: the template gives the
 * look, scale and homing type, the weapon's definition the range, speed and damage, and the owner
 * the place, heading and multipliers. The place must be set before the emitters, the target search
 * and the body are made, because each of them reads the bullet's world position. The launched mark
 * comes last, since Update does nothing without it.
 */
#include <cmath>

#include "basics/angles.h"
#include "basics/point_transforms.h"
#include "basics/vector_helpers.h"
#include "engine/camera/camera.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite_manager.h"
#include "engine/model_info/tag_point.h"
#include "engine/models/mesh_cache.h"
#include "engine/models/models_globals.h"
#include "engine/models/skinned_model.h"
#include "game/definitions/sound_bank.h"
#include "game/definitions/sound_cue.h"
#include "game/definitions/weapon_def.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "game/kinds/bullet.h"
#include "game/kinds/npc.h"
#include "game/kinds/weapon.h"
#include "game/particles/particle_emitter.h"
#include "game/particles/particle_emitter_pool.h"

namespace {

constexpr float kSpriteNudge = 0.1f;
constexpr float kFarthest = 99999.9f;
constexpr float kCuePriority = 0.5f;

bool IsKindOf(const CEntity& entity, EntityKind kind) { return entity.GetKind() == KindNumber(kind); }

}  // namespace

// The weapon must have a definition, but its owner may be null. Such a shot is not placed here,
// and it takes the owner UID -1, which OnCollision reads as no owner to ignore.
void Bullet::Launch(Weapon& weapon, const Bullet& bulletTemplate) {
    // Has to come first: it resets the bullet's fields, and run later it would wipe the fixed
    // target point and the launched mark.
    RegisterProperties();
    m_levelId = g_CurrentLevelRules.levelId;
    // LeaveWeapon undoes this when the bullet is removed, cleaned up or destroyed.
    weapon.AddBullet(this);
    TakeIdentity(bulletTemplate);
    Activate();
    const WeaponDef& definition = *weapon.GetDefinition();
    SetFlight(definition.GetFireRange(), definition.GetBulletSpeed(), definition.GetProjectileDamage());
    CEntity* owner = weapon.GetOwner();
    SetWeapon(&weapon, owner ? owner->GetUID() : -1);
    m_active = 1;
    m_enabled = 1;
    // PlaceAtOwner and TakeSettings may both raise this again, so the reset stands before them.
    m_twoDimensional = 0;
    m_killed = 0;
    if (owner) PlaceAtOwner(weapon, *owner, bulletTemplate);
    // The same test MakeEmitter makes, kept with the bullet so that ReleaseEmitter knows whether
    // to hand the emitters back or delete them.
    const bool pooled = g_pParticleEmitterPool != nullptr;
    SetEmitters(MakeEmitter(bulletTemplate.m_trailParticleId, bulletTemplate.m_trailScale, weapon),
                MakeEmitter(bulletTemplate.m_impactParticleId, bulletTemplate.m_impactScale, weapon), pooled);
    // ChooseHomingTarget switches on this, so it is copied before the rest of the template's
    // settings.
    m_homingType = bulletTemplate.m_homingType;
    ChooseHomingTarget(weapon);
    TakeSettings(bulletTemplate, weapon);
    PlayFireSound(weapon);
    weapon.RestartMuzzle(*this);
    CreateBody(bulletTemplate);
    MarkLaunched();
}

// The model and sprite are cloned, so the shot animates its own instances and not the template's.
// The template's present health becomes both the shot's health and its maximum.
void Bullet::TakeIdentity(const Bullet& bulletTemplate) {
    SetName(u"Bullet");
    SetAuxValue(0);
    m_model = bulletTemplate.m_model && g_pMeshCache ? g_pMeshCache->CloneInstance(bulletTemplate.m_model) : nullptr;
    m_sprite =
        bulletTemplate.m_sprite && g_pSpriteManager ? g_pSpriteManager->CloneSprite(bulletTemplate.m_sprite) : nullptr;
    SetHealth(bulletTemplate.GetHealth(), false);
    m_maximumHealth = bulletTemplate.GetHealth();
    // The template's animation number counts the model's animation sets from 1, 0 for none;
    // that set goes on track 0, the one a new instance plays.
    m_animationTrack = bulletTemplate.m_animationTrack;
    if (m_model && m_animationTrack >= 1) m_model->SetTrackAnimation(static_cast<uint32_t>(m_animationTrack - 1), 0);
}

// Starts from the owner's place and lets the weapon's fire tag overwrite it. A tag with neither a
// model nor a sprite to sit on changes nothing.
void Bullet::PlaceAtOwner(const Weapon& weapon, const CEntity& owner, const Bullet& bulletTemplate) {
    if (bulletTemplate.m_inheritActiveArea) {
        m_activeArea = owner.GetActiveAreaSettings();
        // The shot shares the owner's area but not its action: an owner held at the edge can fire
        // bullets that end there.
        m_activeArea.areaAction = bulletTemplate.m_areaActionOverride;
    }
    CVector3 ownerPosition, ownerRotation;
    owner.GetWorldPosition(ownerPosition);
    owner.GetWorldRotation(ownerRotation);
    // The offset is added as it stands, without being turned by the owner's rotation.
    CVector3 position = ownerPosition + weapon.GetDefinition()->GetPositionOffset();
    CVector3 rotation = owner.IsTwoDimensional() ? ownerRotation : ownerRotation.AddAngles(weapon.GetRotation());
    if (owner.IsTwoDimensional()) m_twoDimensional = 1;
    if (CTagPoint* tag = weapon.GetFireTag()) {
        CSkinnedModel* model = weapon.GetModel() ? weapon.GetModel() : owner.GetModel();
        if (model) {
            position = tag->GetWorldPosition(model);
            rotation = tag->GetWorldRotation(model);
        }
        const CSprite* sprite = weapon.GetSprite() ? weapon.GetSprite() : owner.GetSprite();
        // Tested after the model, so the sprite's tag place wins when both are there. The weapon's
        // own sprite or model goes before the owner's.
        if (sprite) {
            position = tag->GetSpritePosition(sprite);
            rotation = tag->GetSpriteRotation(sprite);
        }
    }
    if (owner.GetSprite() && g_pGameCamera) {
        CVector3 viewing{0, 0, 0};
        g_pGameCamera->CalculateDirection(&viewing);
        // Shifts the shot slightly along the camera's direction: looking along +Z, a z of 5
        // becomes 5.1.
        position += viewing * kSpriteNudge;
    }
    m_position = position;
    m_rotation = rotation;
    m_rotationOffset = bulletTemplate.m_rotationOffset.AddAngles(owner.GetRotationOffset());
    owner.CopyMultipliersTo(*this);
    // SpeedFactor reads this to decide whether the enemy multiplier, copied just above, applies.
    m_firedByEnemy = IsKindOf(owner, EntityKind::NPC) ? 1 : 0;
}

// Returns null for an id of 0 or less and when the pool hands out nothing, and the bullet then
// flies without that effect. An emitter made without a pool belongs to the bullet.
ParticleEmitter* Bullet::MakeEmitter(int32_t definitionId, const CVector3& scale, const Weapon& weapon) const {
    if (definitionId <= 0) return nullptr;
    ParticleEmitter* emitter = nullptr;
    if (g_pParticleEmitterPool) {
        emitter = g_pParticleEmitterPool->Acquire(definitionId);
    } else {
        emitter = new ParticleEmitter;
        emitter->SetUp(definitionId, true);
    }
    if (!emitter) return nullptr;
    CVector3 position, rotation;
    GetWorldPosition(position);
    GetWorldRotation(rotation);
    emitter->SetPosition(position);
    emitter->SetScale(scale);
    emitter->SetRotationOffset({0, 0, 0});
    emitter->SetRotation(rotation);
    // Comes after SetRotation, because for a two-dimensional weapon it replaces the rotation.
    AimBehind(*emitter, weapon);
    return emitter;
}

// Only the direction of the launch velocity changes. A two-dimensional weapon with z rotation 0
// and a launch speed of 5 gives (0, -5, 0), the reverse of the +Y that Move flies along.
void Bullet::AimBehind(ParticleEmitter& emitter, const Weapon& weapon) {
    const float length = emitter.GetLaunchVelocity().Length();
    CVector3 direction;
    if (weapon.IsTwoDimensional()) {
        CVector2 flat;
        // Brings the angle within one full turn: 7 radians becomes about 0.717.
        RotateVector2D(&flat, {0, -1}, std::fmod(weapon.GetRotation().z, 2 * kPi));
        direction = {flat.x, flat.y, 0};
        emitter.SetRotation(direction.DirectionToAngles());
    } else {
        const CVector3 angles = weapon.GetRotation();
        RotatePointAboutPivot(&direction, {0, 0, -1}, &angles);
    }
    emitter.SetLaunchVelocity(direction * length);
}

// The three nearest-in-front types are handled alike. The target may end up null, and
// SteerAtTarget then has no entity to follow.
void Bullet::ChooseHomingTarget(const Weapon& weapon) {
    switch (static_cast<HomingType>(m_homingType)) {
        case HomingType::NearestInFront1:
        case HomingType::NearestInFront2:
        case HomingType::NearestInFront3:
            m_homingTarget = NearestInFront(weapon.GetOwner());
            break;
        case HomingType::WeaponTarget:
            m_homingTarget = weapon.GetTarget();
            break;
        case HomingType::FixedPoint:
            // The point is read once, so the bullet heads for where the target stood at launch
            // even if it moves. With no enabled target the flag stays 0, and neither steering nor
            // CheckExpiry uses a point.
            if (CEntity* target = weapon.GetTarget(); target && target->IsEnabled()) {
                CVector3 point;
                target->GetWorldPosition(point);
                SetFixedTargetPoint(point);
            }
            break;
        case HomingType::None:
            break;
    }
}

// A player's bullets look for NPCs, everyone else's for players.
CEntity* Bullet::NearestInFront(const CEntity* owner) const {
    if (!g_pEntityManager) return nullptr;
    const bool playerShot = owner && IsKindOf(*owner, EntityKind::Player);
    const EntityKind wanted = playerShot ? EntityKind::NPC : EntityKind::Player;
    CVector3 position;
    GetWorldPosition(position);
    const CVector3 forward = Forward();
    CEntity* nearest = nullptr;
    // Also the limit of the search: a candidate at this distance or beyond is not chosen.
    float best = kFarthest;
    for (int32_t slot = 0; slot < g_pEntityManager->GetSlotCount(); ++slot) {
        CEntity* candidate = g_pEntityManager->GetEntity(slot);
        if (!candidate || !IsKindOf(*candidate, wanted) || !candidate->IsActive() || !candidate->IsEnabled()) continue;
        const auto* npc = dynamic_cast<const NPC*>(candidate);
        if (npc && npc->GetTargetingTeam() == kUntargetedNPCTeam) continue;
        CVector3 at;
        candidate->GetWorldPosition(at);
        // A negative product means behind: heading along +Z, an offset of (3, 0, 4) gives 0.8 and
        // stays, (0, 0, -2) gives -1 and is skipped. Exactly sideways gives 0 and stays.
        if (DotProduct(NormaliseVector3(at - position), forward) < 0) continue;
        const float distance = Distance3D(position, at);
        // At equal distances the lower slot keeps its place.
        if (distance < best) {
            best = distance;
            nearest = candidate;
        }
    }
    return nearest;
}

void Bullet::TakeSettings(const Bullet& bulletTemplate, const Weapon& weapon) {
    m_bulletTurnRate = bulletTemplate.m_bulletTurnRate;
    m_scaleChange = bulletTemplate.m_scaleChange;
    m_scaleChangeDuration = bulletTemplate.m_scaleChangeDuration;
    for (int i = 0; i < 3; ++i) m_options[i] = bulletTemplate.m_options[i];
    const CEntity* owner = weapon.GetOwner();
    // A fire tag on a sprite makes the shot two-dimensional even when its owner is not, and Move
    // then flies it along the flat heading.
    if (weapon.GetFireTag() && (weapon.GetSprite() || (owner && owner->GetSprite()))) m_twoDimensional = 1;
    // Must be set before the first Update, which stores it as the starting point for the scale
    // change.
    m_scale = bulletTemplate.m_scale;
    m_modelInfo = bulletTemplate.m_modelInfo;
    m_team = bulletTemplate.m_team;
    m_collisionResponse = bulletTemplate.m_collisionResponse;
}

// Without a sound bank or a matching cue the shot is silent and the launch goes on.
void Bullet::PlayFireSound(const Weapon& weapon) const {
    SoundCue* cue = g_pSoundBank ? g_pSoundBank->FindCue(weapon.GetDefinition()->GetFireSoundId()) : nullptr;
    if (!cue) return;
    // The cue gets its position and priority before Play, so the sound starts at the shot's place.
    GetWorldPosition(cue->position);
    cue->priority = kCuePriority;
    cue->Play();
}
