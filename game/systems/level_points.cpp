/*
 * Implements a stored point, a sound that starts with the level, and the release of a particle
 * definition's mesh and sprite. A sound takes its cue id from the map record, PrepareRuntime turns
 * the id into a cue, Update plays it once and ReleaseRuntime fades the voice. Each Load reads the
 * fields in the order its Save writes them.
 */
#include "game/systems/level_points.h"

#include "basics/data/binary_reader.h"
#include "basics/data/binary_writer.h"
#include "engine/audio/audio_globals.h"
#include "engine/audio/audio_manager.h"
#include "engine/graphics/sprite.h"
#include "game/definitions/sound_bank.h"
#include "game/definitions/sound_cue.h"
#include "game/entities/world_resources.h"
#include "game/game_globals.h"

namespace {

constexpr int32_t kVoiceFadeMilliseconds = 500;

}  // namespace

Position::Position() {
    AddProperty(0, u"Enabled", &m_enabled, DataType::Bool);
    AddProperty(0, u"Position", &m_point, DataType::Point);
}

void Position::Reset() { m_pointName[0] = u'\0'; }

bool Position::Load(CBinaryReader& file) {
    file.ReadInt32(m_uid);
    file.ReadCountedString(m_pointName, StringCountRule::Refuse);
    file.ReadVector3(m_point);
    m_active = 1;
    return true;
}

bool Position::Save(CBinaryWriter& file) const {
    file.WriteInt32(m_uid);
    file.WriteCountedName(m_pointName);
    file.WriteVector3(m_point);
    return true;
}

Sound::Sound() {
    AddProperty(0, u"Enabled", &m_enabled, DataType::Bool);
    AddProperty(0, u"Position", &m_position, DataType::Point);
    Reset();
}

// The cue id, the position and the enabled flag stay, so PrepareRuntime can look the cue up again.
void Sound::Reset() {
    SetName(u"");
    m_cue = nullptr;
    m_spare = 0;
    m_voice = -1;
    m_played = 0;
    m_active = 1;
}

// A negative id or a missing bank leaves the cue null, and Update then does nothing.
void Sound::PrepareRuntime() { m_cue = (m_cueId >= 0 && g_pSoundBank) ? g_pSoundBank->FindCue(m_cueId) : nullptr; }

void Sound::Update() {
    if (m_played || !IsActive() || !IsEnabled() || !m_cue) return;
    m_cue->priority = 1.0f;
    m_voice = m_cue->Play();
    // Set whatever Play returned, so the cue is not started again on the next update.
    m_played = 1;
}

void Sound::ReleaseRuntime() {
    if (g_pAudioManager) g_pAudioManager->FadeOutVoice(m_voice, kVoiceFadeMilliseconds);
}

bool Sound::Load(CBinaryReader& file) {
    // Unlike a Position record, this one carries no UID and begins with the name.
    file.ReadCountedString(m_name, StringCountRule::Refuse);
    file.ReadVector3(m_position);
    file.ReadInt32(m_cueId);
    file.ReadByte(m_enabled);
    m_active = 1;
    return true;
}

bool Sound::Save(CBinaryWriter& file) const {
    file.WriteCountedName(m_name);
    file.WriteVector3(m_position);
    file.WriteInt32(m_cueId);
    file.WriteByte(m_enabled);
    return true;
}

void ParticleDefSystem::Cleanup() {
    ReleaseModelInstance(m_mesh);
    delete m_sprite;
    // Cleared so that a second Cleanup deletes null, which does nothing.
    m_sprite = nullptr;
}
