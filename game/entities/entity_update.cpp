/*
 * Runs one tick of an entity, with Update calling the other methods as steps in a fixed order. Two
 * tests can end the tick early: IsActive, once the behaviours and emitters have run, and
 * IsEnabled, once coming into view has had its chance to enable the entity. A death is found by
 * comparing health with m_previousHealth, which is written near the end of the tick. The steps
 * share m_enabled: leaving view or dying clears it, and the actor's collision is made to follow
 * it.
 */
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <utility>

#include "basics/error_context.h"
#include "basics/frame_time.h"
#include "basics/vector_helpers.h"
#include "engine/camera/camera.h"
#include "engine/graphics/sprite.h"
#include "engine/model_info/event_effect.h"
#include "engine/model_info/model_info.h"
#include "engine/model_info/tag_point.h"
#include "engine/models/skinned_model.h"
#include "game/behaviours/behaviour_manager.h"
#include "game/entities/entity.h"
#include "game/entities/entity_kind.h"
#include "game/game_globals.h"
#include "game/game_state.h"
#include "platform/gfx/mesh/animation_controller.h"
#include "platform/gfx/mesh/animation_controller_set.h"
#include "platform/os/case_fold.h"
#include "platform/physics/actor.h"

ZOVK_TRACE_SOURCE("entities");

namespace {

constexpr float kTwoDimensionalForceScale = 30.0f;
// Ticks in a row, since DisableWhenOutOfView starts the count again after a tick out of view.
constexpr int32_t kFramesToBeSeen = 10;

bool InPlay() { return g_pGameState && g_pGameState->GetMode() == ModeNumber(GameMode::Play); }

bool CollisionOn(const physics::Actor* actor) { return actor && !actor->IsCollisionDisabled(); }

// "Thrust n", compared without case.
bool IsThrustTag(const CTagPoint& tag, int32_t thrust) {
    // Only one character is added for the number, so this works for thrusts 0 to 9; thrust 3 looks
    // for "thrust 3".
    const std::u16string wanted = u"thrust " + std::u16string(1, static_cast<char16_t>(u'0' + thrust));
    // The search for the terminator stops at the capacity, so a name that fills its whole array is
    // still read within bounds.
    const std::u16string_view name(tag.m_name, std::find(tag.m_name, tag.m_name + CTagPoint::kNameCapacity, u'\0'));
    return os::ToLowerSimple(name) == wanted;
}

bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

// Stays true for as long as the track's position is at or past the period, not just on the tick it
// gets there. A missing model, controller or set, a failed query or a period of 0 counts as not
// finished.
bool TrackFinished(CSkinnedModel* model, uint32_t track) {
    gfx::AnimationController* controller = model ? model->m_animationController : nullptr;
    gfx::AnimationSet* set = controller ? controller->GetTrackAnimationSet(track) : nullptr;
    gfx::TrackDesc desc;
    if (!set || controller->GetTrackDesc(track, &desc) < 0) return false;
    return set->GetPeriod() > 0 && desc.position >= set->GetPeriod();
}

}  // namespace

[[gnu::hot]] void CEntity::Update() {
    ZOVK_TRY_STEP("CEntity::Update", "Process Tick Behaviour");
    // Comes before both early returns, so a disabled entity still runs its every-frame behaviour.
    // The false leaves out the game-wide one.
    RunBehaviours(BehaviourSlot::EveryFrame, nullptr, false);
    ZOVK_STEP("Process Effects");
    UpdateEffectEmitters();
    if (!IsActive()) return;
    m_effectTimer -= GetFrameTime();
    m_health = std::max(m_health, 0);
    ZOVK_STEP("Process Debug Physics");
    // Runs before the view test below can enable the entity, so an actor whose collision was off
    // gets it back in the next Update.
    SwitchActorCollision();
    const bool inPlay = InPlay();
    // Outside play this is false with no camera test, and RunViewBehaviours then takes the
    // out-of-view slot.
    const bool inView = inPlay && IsInView();
    if (inView && m_enableWhenInView) m_enabled = 1;
    // Copied before the steps that can clear m_enabled, so an entity that dies or leaves view in
    // this tick still counts as drawn.
    m_drawn = m_enabled;
    if (!IsEnabled()) return;
    ZOVK_STEP("Process Physics");
    ApplyThrusts();
    ZOVK_STEP("Process Behaviours");
    RunViewBehaviours(inView);
    ZOVK_STEP("Process frustrum enabled NPCs");
    // Outside play inView is false whatever the camera shows, and the call would switch off NPCs
    // that had been seen.
    if (inPlay) DisableWhenOutOfView(inView);
    ZOVK_STEP("Process Health");
    // True on the one tick where health falls from above 0 to below 1. The end of this tick stores
    // the low health as the previous one, so the death does not repeat while the health stays
    // there.
    const bool died = GetHealth() < 1 && m_previousHealth > 0;
    if (died) Die();
    ZOVK_STEP("Process Triggers");
    // Follows Die, so the destroyed action and behaviour find the upgrades already handled and,
    // for an entity that is removed, m_enabled already 0.
    if (died) TriggerDeath();
    ZOVK_STEP("Process Animations");
    if (m_model) RunWhenModelAnimationEnds();
    ZOVK_STEP("Process Sprite Animations");
    RunWhenSpriteAnimationEnds();
    ZOVK_STEP("Play Effects");
    PlayEventEffects();
    ZOVK_STEP("Process Self-Righting");
    if (m_selfRighting) m_bankTargets.z = m_selfRightingRoll;
    ZOVK_STEP("Process Banking");
    Bank();
    ZOVK_STEP("Process Collisions");
    // Health lost in the entity's own sweep counts in the next update, so that a death there is
    // not missed.
    const int32_t healthBeforeSweep = GetHealth();
    CollideInScreenSpace();
    ZOVK_STEP("Process Sprites");
    if (m_sprite) m_sprite->Animate();
    if (DebugCollisionDrawing) DrawCollisionModel();
    // If health is 10 before the sweep and 0 after it, 10 is stored here, and the next Update
    // compares 0 with 10 and finds the death.
    m_previousHealth = healthBeforeSweep;
    ZOVK_STEP("Process Rotations");
    ZOVK_STEP("Process Upgrades");
    m_upgrades.Update();
    CountDownChain();
    ZOVK_END_TRY();
}

[[gnu::hot]] void CEntity::PrefetchFrameFields() const {
    constexpr ptrdiff_t kLine = 64;
    constexpr ptrdiff_t kKindFrameBytes = 3 * kLine;
    const char* const base = reinterpret_cast<const char*>(this);
    // The game object's placement, then the entity's frame fields from its flags to the upgrades'
    // slot bits (the name between them is not read), then the first fields of its kind.
    const ptrdiff_t firstField = reinterpret_cast<const char*>(&m_enabled) - base;
    const ptrdiff_t frameEnd = reinterpret_cast<const char*>(&m_upgrades.carrier) - base;
    const ptrdiff_t kindStart = sizeof(CEntity);
    __builtin_prefetch(base);
    // The bound reaches one line past the end because the steps start at a field that may lie in
    // the middle of a line.
    for (ptrdiff_t offset = firstField; offset < frameEnd + kLine; offset += kLine) __builtin_prefetch(base + offset);
    // A small kind can end before these three lines do. A prefetch is only a hint and does not
    // fault on an address past the object.
    for (ptrdiff_t offset = kindStart; offset < kindStart + kKindFrameBytes; offset += kLine) {
        __builtin_prefetch(base + offset);
    }
}

[[gnu::hot]] void CEntity::PrefetchActorLine() const {
    if (m_actor) m_actor->PrefetchOwnLine();
}

[[gnu::hot]] void CEntity::PrefetchActorPlacement() const {
    if (m_actor) m_actor->PrefetchPlacement();
}

// The outline of the collision shape around the model, queued with the frame's 3D lines.
void CEntity::DrawCollisionModel() {
    if (m_modelInfo) m_modelInfo->RenderCollisionShape(m_model, m_collisionModel);
}

// The entity's own behaviour runs first, then the game state's for the same slot. Lacking the
// first does not stop the second.
[[gnu::hot]] void CEntity::RunBehaviours(BehaviourSlot slot, CEntity* other, bool withGameWide) {
    if (!g_pBehaviourManager) return;
    if (HasBehaviour(slot)) g_pBehaviourManager->RunBehaviour(GetBehaviour(SlotNumber(slot)), this, other);
    if (withGameWide && g_pGameState) g_pBehaviourManager->RunBehaviour(g_pGameState->GetBehaviour(slot), this, other);
}

void CEntity::RunEventAction(int32_t event, CEntity* other) {
    if (const EventAction* action = std::as_const(*this).GetEventAction(event)) action->Execute(this, other);
}

[[gnu::hot]] bool CEntity::UsesTwoDimensionalPhysics() const { return m_modelInfo && m_modelInfo->m_physics2D != 0; }

void CEntity::PushAtThrustTags(int32_t thrust, float force) {
    if (!m_modelInfo) return;
    for (int32_t i = 0; i < m_modelInfo->m_tagPointCount; ++i) {
        CTagPoint* tag = m_modelInfo->GetTagPoint(i);
        if (!tag || !IsThrustTag(*tag, thrust)) continue;
        const CVector3 push = tag->GetWorldDirection(m_model, nullptr) * force;
        // A single NaN added to the accumulator would spoil the whole sum for the tick, so such a
        // push is dropped.
        if (!IsFiniteVector(push)) continue;
        if (UsesTwoDimensionalPhysics()) {
            // A push of 2 with a frame time of 0.02 adds 2 * 30 * 0.02 = 1.2. The tag's position
            // plays no part here, so in two dimensions a thrust does not turn the entity.
            m_forceAccumulator += push * (kTwoDimensionalForceScale * GetFrameTime());
        } else if (m_actor) {
            const CVector3 at = tag->GetWorldPosition(m_model);
            // The force acts at the tag's own point, so a tag away from the centre of mass turns
            // the actor as well as moving it.
            m_actor->AddForceAtPosition({push.x, push.y, push.z}, {at.x, at.y, at.z});
        }
    }
}

[[gnu::hot]] bool CEntity::IsInView() const {
    if (!g_pGameCamera) return false;
    if (m_sprite) {
        // A sprite's radius is never below 0, so a centre in view settles it without reading the
        // sprite's frame, which most shots in view would otherwise fetch from memory.
        return g_pGameCamera->IsSphereVisible(m_position, 0.0f) || g_pGameCamera->IsSphereVisible(m_position, m_sprite->GetRadius());
    }
    // With neither sprite nor model the radius is 0 and only the entity's position is tested.
    return g_pGameCamera->IsSphereVisible(m_position, m_model ? m_model->GetBoundingRadius() : 0.0f);
}

[[gnu::hot]] void CEntity::SwitchActorCollision() {
    if (!m_actor) return;
    // Both branches act only when the actor disagrees with the entity, so the actor is put to
    // sleep or woken once per change and not on every tick.
    if (!IsEnabled() && CollisionOn(m_actor)) {
        m_actor->PutToSleep();
        m_actor->SetCollisionDisabled(true);
    } else if (IsEnabled() && !CollisionOn(m_actor)) {
        m_actor->WakeUp();
        m_actor->SetCollisionDisabled(false);
    }
}

[[gnu::hot]] void CEntity::ApplyThrusts() {
    // Cleared before the early return, so an entity that has died or has no physics does not keep
    // the last tick's force.
    m_forceAccumulator = {0, 0, 0};
    if (!m_modelInfo || !m_modelInfo->m_physicsEnabled || !m_actor || GetHealth() <= 0) return;
    const CVector3 force = m_modelInfo->m_defaultForce;
    if (UsesTwoDimensionalPhysics()) {
        m_forceAccumulator += force * (kTwoDimensionalForceScale * GetFrameTime());
    } else {
        m_actor->AddForce({force.x, force.y, force.z});
    }
    // Thrusts count from 1 in the entity but from 0 in the model information: thrust 1 adds the
    // entity's m_thrustForces[1] to the model's m_thrustForces[0].
    for (int32_t thrust = 1; thrust < kThrusts; ++thrust) {
        if (m_thrusting[thrust])
            PushAtThrustTags(thrust, m_thrustForces[thrust] + m_modelInfo->m_thrustForces[thrust - 1]);
    }
}

[[gnu::hot]] void CEntity::RunViewBehaviours(bool inView) {
    const bool hasViewBehaviour = HasBehaviour(BehaviourSlot::CameIntoView) || HasBehaviour(BehaviourSlot::WentOutOfView);
    // Runs on each tick spent in or out of view, not only when the entity crosses the edge. An
    // entity with neither behaviour skips the call, and with it any game-wide behaviour in these
    // slots.
    if (hasViewBehaviour) RunBehaviours(inView ? BehaviourSlot::CameIntoView : BehaviourSlot::WentOutOfView, nullptr);
}

void CEntity::DisableWhenOutOfView(bool inView) {
    const bool isNPC = m_kind == KindNumber(EntityKind::NPC);
    if (IsEnabled() && m_hasBeenSeen && !inView) {
        // Only NPCs are switched off. While DeviceResetGuard is not 0 they stay enabled, though
        // the counter is still cleared.
        if (isNPC && DeviceResetGuard == 0) {
            for (int32_t event = 0; event < kEntityEventCount; ++event) StopEffectEmitters(event);
            m_enabled = 0;
        }
        m_inViewCounter = 0;
    } else if (inView && m_disableOutOfView) {
        // Nine ticks in view and then one out bring the count back to 0; the tenth in a row marks
        // an NPC as seen, and only then can leaving view disable it.
        if (++m_inViewCounter >= kFramesToBeSeen && isNPC) m_hasBeenSeen = 1;
    } else {
        m_inViewCounter = 0;
    }
}

void CEntity::Die() {
    m_frameFlags |= kFrameDied;
    m_upgrades.RemoveOnDeath();
    // An entity with no actor, or one that is to be kept, stays enabled and goes on updating at
    // zero health.
    if (!m_removeWhenKilled || !m_actor) return;
    m_enabled = 0;
    // Done here because the next SwitchActorCollision is a tick away, and until then the dead
    // entity's actor could still collide.
    m_actor->PutToSleep();
    m_actor->SetCollisionDisabled(true);
}

// Runs the event's action, then its sound and emitter, then the behaviour, with the last source of
// damage as the other entity. Without model information none of them runs, the behaviour included.
void CEntity::TriggerDeath() {
    if (!m_modelInfo) return;
    const int32_t destroyed = EventNumber(EntityEvent::Destroyed);
    RunEventAction(destroyed, m_lastDamageSource);
    if (const CEventEffect* effect = m_modelInfo->GetEventEffect(destroyed)) {
        const CVector3 at = EffectPosition(*effect, destroyed);
        PlayEffectSound(destroyed, *effect, at, true);
        StartDeathEmitter(*effect, at);
    }
    RunBehaviours(BehaviourSlot::Destroyed, m_lastDamageSource);
}

void CEntity::RunWhenModelAnimationEnds() {
    if (TrackFinished(m_model, static_cast<uint32_t>(m_animationTrack))) {
        RunBehaviours(BehaviourSlot::AnimationFinished, nullptr);
    }
}

[[gnu::hot]] void CEntity::RunWhenSpriteAnimationEnds() {
    // A sprite with one frame is always on its last, so without the count test it would report an
    // end on every tick.
    if (!m_sprite || m_sprite->IsLooping() || m_sprite->GetFrameCount() <= 1 || !m_sprite->IsPlaying()) return;
    if (m_sprite->GetCurrentFrameIndex() == m_sprite->GetFrameCount() - 1) {
        RunBehaviours(BehaviourSlot::AnimationFinished, nullptr);
    }
}

[[gnu::hot]] void CEntity::Bank() {
    const float step = m_turnRate * GetFrameTime();
    auto approach = [step](float& angle, float target) {
        // A finite angle at its target stays there, as the step back to the target would leave it.
        if (step >= 0 && std::isfinite(angle) && SameBits(angle, target)) return;
        // The limit stops the step from passing the target: from 0.9 towards 1.0 with a step of
        // 0.25, 1.15 is cut to 1.0.
        angle = angle < target ? std::fmin(angle + step, target) : std::fmax(angle - step, target);
    };
    approach(m_bankAngles.x, m_bankTargets.x);
    approach(m_bankAngles.y, m_bankTargets.y);
    approach(m_bankAngles.z, m_bankTargets.z);
    // Comparing exactly with 0 works because the limit above lands on the target itself. Until
    // both are 0, Update sets the roll target again on each tick.
    if (m_selfRighting && m_bankTargets.z == 0 && m_bankAngles.z == 0) m_selfRighting = 0;
}

[[gnu::hot]] void CEntity::CountDownChain() {
    m_chainTime -= GetFrameTime();
    // The chain count lasts only while time is left. Once it runs out the time is held at 0, so it
    // does not sink further below on later ticks.
    if (m_chainTime > 0) return;
    m_chainTime = 0;
    m_chainCount = 0;
}
