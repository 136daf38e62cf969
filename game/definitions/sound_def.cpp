/*
 * Loads a sound's file into a source from the audio manager and starts voices from it. An instance
 * keeps the handles of its plays, so that Release can stop them before the source is unloaded.
 * Without an initialised manager, loading and playing do nothing.
 */
#include "game/definitions/sound_def.h"

#include <algorithm>

#include "engine/audio/audio_globals.h"
#include "engine/audio/audio_manager.h"
#include "platform/os/crt_random.h"

namespace {

bool ManagerReady() { return g_pAudioManager != nullptr && g_pAudioManager->IsInitialised(); }

}  // namespace

void SoundInstance::LoadSource() {
    if (!ManagerReady()) return;
    // Gives back an earlier source and its voices, whose pointer and handles would otherwise be
    // overwritten.
    Release();
    m_source = g_pAudioManager->AllocateSoundSource();
    // A file that does not load leaves a source that plays nothing; nothing is lost by it.
    if (m_source != nullptr) m_source->LoadWav(m_sound->fileName, m_sound->streamed);
}

int32_t SoundInstance::Play(float priority) {
    if (!ManagerReady() || m_source == nullptr) return kNoVoice;
    // Drops voices that have ended, so the list does not grow with every play.
    std::erase_if(m_handles, [](int32_t handle) { return !g_pAudioManager->IsVoiceValid(handle); });
    int32_t flags = m_sound->streamed ? kPlayOneShot | kPlayStreamed : kPlayOneShot;
    if (!m_sound->positional) flags |= kPlayNotPositional;
    if (m_sound->looping) flags |= kPlayLooping;
    const int32_t handle = g_pAudioManager->PlaySound(m_source, flags, priority, 0);
    m_handles.push_back(handle);
    // A random fraction of the variation: with 5 percent, a draw halfway gives 2.5.
    const float raise = static_cast<float>(os::Random()) / static_cast<float>(os::kRandMax) * m_sound->pitchVariation;
    g_pAudioManager->SetVoicePitch(handle, raise);
    if (m_sound->positional) g_pAudioManager->SetVoiceRange(handle, m_sound->minimumDistance, m_sound->maximumDistance);
    // Started last, so the voice is heard with its pitch and range already set.
    g_pAudioManager->StartVoice(handle);
    return handle;
}

// Also run by the destructor; the emptied list and null source make a repeated call do nothing.
void SoundInstance::Release() {
    if (g_pAudioManager != nullptr) {
        for (int32_t handle : m_handles) g_pAudioManager->FadeOutVoice(handle, 0);
    }
    m_handles.clear();
    // The source goes back to the manager; this instance must not unload it a second time.
    if (m_source != nullptr) m_source->Unload();
    m_source = nullptr;
}

int32_t SoundDef::Play(float priority) { return instance ? instance->Play(priority) : kNoVoice; }
