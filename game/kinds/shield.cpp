/*
 * Keeps a shield's settings and effects, decides whether it is on and splits damage between its
 * strength and its owner. CopySettingsFrom brings in the effect ids, CreateEffects turns them into
 * emitters and cues, and Cleanup gives these up again. A hit comes in through ApplyDamage on the
 * shield's own body, or straight into Absorb from a player whose shield has no body. Both ways
 * depend on IsOn, which reads the timers, power and strength that the frame update changes.
 */
#include "game/kinds/shield.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/audio/audio_manager.h"
#include "game/definitions/sound_bank.h"
#include "game/game_globals.h"
#include "game/particles/particle_emitter.h"
#include "platform/os/crt_random.h"

Shield::Shield() { Shield::RegisterProperties(); }

Shield::~Shield() { DeleteEmitters(); }

void Shield::RegisterProperties() {
    CEntity::RegisterProperties();
    ResetShieldFields();
}

// Each property is given the address of its field, so the DataType has to fit the field's own
// type.
void Shield::AddProperties() {
    CEntity::AddProperties();
    AddProperty(0, u"Shield Strength", &m_strength, DataType::Float);
    AddProperty(0, u"Shield Active Time Remaining", &m_activeTimeLeft, DataType::Float);
    AddProperty(0, u"Shield Power Remaining (%)", &m_power, DataType::Float);
    AddProperty(0, u"Time Before Restoring Power", &m_timeBeforeRefill, DataType::Float);
    AddProperty(0, u"Can Shield Be Repaired?", &m_canRepair, DataType::Bool);
    AddProperty(0, u"Time Before Start Repair", &m_timeBeforeRepair, DataType::Float);
}

// Leaves m_cues and m_emitters alone: the emitters are owned, and clearing the pointers here would
// lose them. An id of -1 means no effect, as CreateEffects makes emitters only for ids from 0 up.
void Shield::ResetShieldFields() {
    SetUID(-1);
    SetName(u"");
    m_strength = 100.0f;
    m_alwaysOn = 1;
    m_initialActiveTime = m_activeTimeLeft = 0;
    m_pressDuration = m_pressTimeLeft = 0;
    m_coolDownTime = m_coolDownLeft = 0;
    m_power = 100.0f;
    m_drainTime = m_timeBeforeRefill = m_refillTime = 0;
    m_canRepair = 0;
    m_spareRepairWord = 1;
    m_timeBeforeRepair = m_repairTime = m_spareRepairValue = 0;
    m_restoreWithOwner = 1;
    m_spareFlag = 0;
    m_spareWord = 0;
    m_modelTemplate = -1;
    m_modelScale = {1, 1, 1};
    m_modelRotationOffset = {0, 0, 0};
    std::fill(std::begin(m_cueIds), std::end(m_cueIds), -1);
    std::fill(std::begin(m_particleIds), std::end(m_particleIds), -1);
    m_leakMinimum = m_leakMaximum = 0;
    m_owner = nullptr;
    m_maximumStrength = 100.0f;
    m_onVoice = m_repairVoice = kNoVoice;
    m_timeSinceHit = m_refillTimer = 0;
    m_wasOn = 0;
}

void Shield::Cleanup() {
    CEntity::Cleanup();
    StopEffect(ShieldEffect::On, m_onVoice);
    StopEffect(ShieldEffect::Repair, m_repairVoice);
    // The cues belong to the sound bank.
    std::fill(std::begin(m_cues), std::end(m_cues), nullptr);
    // Comes after the StopEffect calls, which still reach into the emitters.
    DeleteEmitters();
}

void Shield::DeleteEmitters() {
    for (ParticleEmitter*& emitter : m_emitters) {
        if (!emitter) continue;
        emitter->Cleanup();
        delete emitter;
        // The null lets the destructor run this again after Cleanup without deleting twice.
        emitter = nullptr;
    }
}

// May be called again: an emitter that exists is kept, even if its id has changed since, while the
// cues are looked up afresh.
void Shield::CreateEffects() {
    for (int32_t i = 0; i < kShieldEffects; ++i) {
        if (m_particleIds[i] >= 0 && !m_emitters[i]) {
            // The unique_ptr owns the emitter until SetUp is through, then release hands it to
            // m_emitters, which DeleteEmitters frees.
            auto emitter = std::make_unique<ParticleEmitter>();
            emitter->SetUp(m_particleIds[i], false);
            m_emitters[i] = emitter.release();
        }
        m_cues[i] = g_pSoundBank ? g_pSoundBank->FindCue(m_cueIds[i]) : nullptr;
    }
}

void Shield::Reset() {
    m_strength = m_maximumStrength;
    m_activeTimeLeft = m_initialActiveTime;
    m_power = 100.0f;
    m_timeBeforeRepair = 0;
    m_spareRepairValue = 0;
    m_coolDownLeft = 0;
    // Counts the wait as already served, so the first frame off passes the limit and power refills
    // at once.
    m_refillTimer = m_timeBeforeRefill;
}

void Shield::CopySettingsFrom(const Shield& definition) {
    m_strength = definition.m_strength;
    // Taken from the definition's m_strength because Load fills only that field and leaves
    // m_maximumStrength as it was.
    m_maximumStrength = definition.m_strength;
    m_alwaysOn = definition.m_alwaysOn;
    m_initialActiveTime = definition.m_initialActiveTime;
    m_activeTimeLeft = definition.m_initialActiveTime;
    m_pressDuration = definition.m_pressDuration;
    m_coolDownTime = definition.m_coolDownTime;
    m_power = definition.m_power;
    m_drainTime = definition.m_drainTime;
    m_timeBeforeRefill = definition.m_timeBeforeRefill;
    m_refillTime = definition.m_refillTime;
    m_canRepair = definition.m_canRepair;
    m_spareRepairWord = definition.m_spareRepairWord;
    m_timeBeforeRepair = definition.m_timeBeforeRepair;
    m_repairTime = definition.m_repairTime;
    m_spareRepairValue = definition.m_spareRepairValue;
    m_restoreWithOwner = definition.m_restoreWithOwner;
    m_spareFlag = definition.m_spareFlag;
    m_spareWord = definition.m_spareWord;
    m_modelTemplate = definition.m_modelTemplate;
    m_modelScale = definition.m_modelScale;
    m_modelRotationOffset = definition.m_modelRotationOffset;
    std::copy(std::begin(definition.m_cueIds), std::end(definition.m_cueIds), m_cueIds);
    std::copy(std::begin(definition.m_particleIds), std::end(definition.m_particleIds), m_particleIds);
    m_leakMinimum = definition.m_leakMinimum;
    m_leakMaximum = definition.m_leakMaximum;
}

// Once the owner is null, Update, IsOn and ApplyDamage return early instead of reaching a deleted
// entity.
void Shield::ForgetEntities(const EntitySet& gone) {
    CEntity::ForgetEntities(gone);
    if (gone.Contains(m_owner)) m_owner = nullptr;
}

// The owner test has to stay first, because PressedShieldButton uses m_owner unchecked. A
// cool-down blocks a held button and a running timer too, but not a shield that is always on.
bool Shield::IsOn() const {
    if (!m_owner || !m_owner->IsActive() || !m_owner->IsEnabled() || !IsEnabled()) return false;
    if (!m_alwaysOn && m_coolDownLeft > 0) return false;
    const bool held = PressedShieldButton() >= 0;
    const bool timedOn = m_initialActiveTime > 0 && m_activeTimeLeft > 0;
    const bool wanted = m_alwaysOn || m_pressTimeLeft > 0 || timedOn || held;
    return wanted && m_strength > 0 && m_power > 0;
}

// For example, damage 40 meets strength 30 with leak limits 0 and 20 and a draw of 0.5. The shield
// takes 30, the leak is 0.5 * 20 * 40 / 100 = 4, so 26 is absorbed, strength falls to 4 and 14 is
// returned for the owner. Negative damage absorbs nothing and is returned whole.
float Shield::Absorb(float damage) {
    // Set before the IsOn test, so a hit on a shield that is off also restarts the wait before
    // repair.
    m_timeSinceHit = 0;
    // Damage that is not a number would leave the strength so for good.
    if (!IsOn() || std::isnan(damage)) return damage;
    const float taken = std::min(damage, m_strength);
    if (taken > 0) {
        RunBehaviours(BehaviourSlot::ShieldAbsorbed, nullptr);
        ShowHit();
    }
    const float draw = static_cast<float>(os::Random()) / static_cast<float>(os::kRandMax);
    const float leak = draw * (m_leakMaximum - m_leakMinimum) * damage / 100.0f;
    // Neither a leak larger than what the shield takes (strength gained) nor a negative one from a
    // minimum above the maximum (more absorbed than taken, the owner healed) may leave that range.
    const float absorbed = std::clamp(taken - leak, 0.0f, std::max(taken, 0.0f));
    m_strength -= absorbed;
    return damage - absorbed;
}

// Needs a live owner, which Absorb has made sure of through IsOn. The burst goes to the owner's
// first contact point, or to the owner's position if it has none.
void Shield::ShowHit() {
    if (ParticleEmitter* emitter = m_emitters[Index(ShieldEffect::Hit)]) {
        CVector3 at;
        m_owner->GetWorldPosition(at);
        if (!m_owner->ContactPoints().empty()) at = m_owner->ContactPoints().front();
        emitter->SetPosition(at);
        emitter->Restart();
    }
    // The voice is kept in no member, so StopEffect does not cut a hit sound short.
    int32_t voice = kNoVoice;
    PlayCue(ShieldEffect::Hit, voice);
}

// The shield's own health is not touched. A player absorbs for itself only when its shield has no
// body, so a hit passed on from here is not absorbed a second time there.
void Shield::ApplyDamage(float amount, CEntity* source) {
    if (!m_owner || !m_owner->IsActive() || !m_owner->IsEnabled()) return;
    m_owner->ApplyDamage(Absorb(amount), source);
}

void Shield::RenderModel() {
    if (IsOn()) CEntity::RenderModel();
}

void Shield::RenderSprite() {
    if (IsOn()) CEntity::RenderSprite();
}

bool Shield::HasEffectsToDraw() const {
    return std::any_of(std::begin(m_emitters), std::end(m_emitters), [](const ParticleEmitter* e) { return e; });
}

// Does not ask IsOn, unlike the body, so particles already in the air can still be drawn after the
// shield goes off.
void Shield::RenderEffects() {
    for (ParticleEmitter* emitter : m_emitters) {
        if (!emitter) continue;
        emitter->RenderSprite();
        emitter->RenderModel();
    }
}
