/*
 * Gives carriers their upgrades and runs them until they end. ApplyUpgrade fills a slot, Update
 * counts it down each frame, and expiry, death or damage frees it through the same undo. Each
 * change to a slot must be followed by NoteLiveness, because Update skips slots whose bit in
 * liveSlots is clear.
 */
#include "basics/frame_time.h"
#include "game/definitions/sound_bank.h"
#include "game/definitions/sound_cue.h"
#include "game/definitions/upgrade.h"
#include "game/entities/entity.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "game/particles/particle_emitter.h"
#include "game/particles/particle_emitter_pool.h"

namespace {

constexpr float kUpgradeCuePriority = 0.5f;

// Does not itself clear the timer or the emitter, so a freed slot can stay live; callers refresh
// its bit afterwards.
void Free(ActiveUpgrade& slot) {
    slot.inUse = 0;
    slot.Apply(true);
}

// The applied upgrade's effect from the pool, placed on its carrier.
void TakeEmitter(ActiveUpgrade& slot, int32_t definitionId) {
    if (!g_pParticleEmitterPool) return;
    // The previous emitter goes back before a new one is asked for, so the slot never loses track
    // of one. If Acquire gives none, the slot simply has no effect to draw.
    if (slot.emitter) g_pParticleEmitterPool->Release(slot.emitter);
    slot.emitter = g_pParticleEmitterPool->Acquire(definitionId);
    if (!slot.emitter || !slot.carrier) return;
    CVector3 position, rotation;
    slot.carrier->GetWorldPosition(position);
    slot.carrier->GetWorldRotation(rotation);
    slot.emitter->SetPosition(position);
    slot.emitter->SetScale(slot.carrier->GetScale());
    slot.emitter->SetRotationOffset({0, 0, 0});
    slot.emitter->SetRotation(rotation);
}

// A negative id, a missing bank or an unknown cue plays nothing.
void PlayCue(int32_t cueId) {
    SoundCue* cue = (cueId >= 0 && g_pSoundBank) ? g_pSoundBank->FindCue(cueId) : nullptr;
    if (!cue) return;
    cue->priority = kUpgradeCuePriority;
    cue->Play();
}

}  // namespace

void ApplyUpgrade(ActiveUpgradeList& list, int32_t upgradeId) {
    if (!g_pCurrentLevelObjects || !g_pUpgradeSource) return;
    const Upgrade* upgrade = g_pUpgradeSource->FindUpgrade(upgradeId);
    if (!upgrade) return;
    // Slots in use that come before the first free one get their own upgrade's full duration back.
    // With slots 0 and 1 in use, both timers restart and slot 2 takes the new upgrade; later slots
    // are not reached. When all eight are in use, only the timers change.
    for (ActiveUpgrade& slot : list.slots) {
        if (slot.inUse) {
            if (slot.upgrade) slot.timeRemaining = slot.upgrade->duration;
            continue;
        }
        slot.upgrade = upgrade;
        slot.inUse = 1;
        slot.Apply(false);
        if (upgrade->particleDefinitionId >= 0) TakeEmitter(slot, upgrade->particleDefinitionId);
        list.NoteLiveness(slot);
        PlayCue(upgrade->soundCueId);
        return;
    }
}

void ApplyUpgradeToPlayers(int32_t upgradeId) {
    if (!g_pEntityManager) return;
    for (int32_t slot = 0; slot < g_pEntityManager->GetSlotCount(); ++slot) {
        CEntity* entity = g_pEntityManager->GetEntity(slot);
        if (entity && entity->GetKind() == KindNumber(EntityKind::Player))
            ApplyUpgrade(entity->AppliedUpgrades(), upgradeId);
    }
}

void ActiveUpgradeList::NoteLiveness(const ActiveUpgrade& slot) {
    // The bit comes from the slot's place in the array, so the argument must be an element of this
    // list, not a copy. Slot 3 gives 8: liveSlots 9 becomes 1 once that slot has nothing left to
    // do.
    const auto bit = static_cast<uint8_t>(1u << (&slot - slots));
    const bool live = slot.inUse || slot.timeRemaining > 0 || slot.emitter;
    liveSlots = live ? (liveSlots | bit) : (liveSlots & ~bit);
}

[[gnu::hot]] void ActiveUpgradeList::Update() {
    if (liveSlots == 0) return;
    const float frame = GetFrameTime();
    for (ActiveUpgrade& slot : slots) {
        if ((liveSlots >> (&slot - slots) & 1) == 0) continue;
        if (slot.timeRemaining > 0) slot.timeRemaining -= frame;
        // Expiry is tested after the countdown, so 0.01 left and a frame of 0.016 frees the slot
        // in this frame.
        if (slot.inUse && slot.timeRemaining <= 0) Free(slot);
        if (slot.emitter) {
            if (carrier) {
                CVector3 position;
                carrier->GetWorldPosition(position);
                // Moved before the particles update, so they work from the carrier's current
                // position. Only the position follows; rotation and scale stay as TakeEmitter set
                // them.
                slot.emitter->SetPosition(position);
            }
            slot.emitter->UpdateParticles(frame);
        }
        NoteLiveness(slot);
    }
}

void ActiveUpgradeList::RemoveOnDeath() {
    for (ActiveUpgrade& slot : slots) {
        if (slot.inUse && slot.upgrade && slot.upgrade->lostOnDeath) Free(slot);
        NoteLiveness(slot);
    }
}

void ActiveUpgradeList::RemoveOnDamage() {
    for (ActiveUpgrade& slot : slots) {
        if (slot.inUse && slot.upgrade && slot.upgrade->lostWhenDamaged) Free(slot);
        NoteLiveness(slot);
    }
}

bool ActiveUpgradeList::HasEmitters() const {
    return std::any_of(std::begin(slots), std::end(slots), [](const ActiveUpgrade& slot) { return slot.emitter; });
}

void ActiveUpgradeList::Render() {
    for (ActiveUpgrade& slot : slots) {
        if (!slot.emitter) continue;
        slot.emitter->RenderSprite();
        slot.emitter->RenderModel();
    }
}

void ActiveUpgradeList::ReleaseEmitters() {
    for (ActiveUpgrade& slot : slots) {
        if (!slot.emitter) continue;
        if (g_pParticleEmitterPool) g_pParticleEmitterPool->Release(slot.emitter);
        // Dropped even when the pool is gone, so Update and Render no longer reach the emitter.
        slot.emitter = nullptr;
        NoteLiveness(slot);
    }
}
