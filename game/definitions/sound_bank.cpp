/*
 * Looks up a bank's records by id, manages the instances that let its sounds play, and builds the
 * bank file paths. The records live in arenas while the lists hold the owning pointers, so lists
 * and arenas have to be emptied in a fixed order.
 */
#include "game/definitions/sound_bank.h"

#include <algorithm>

#include "engine/audio/audio_globals.h"
#include "engine/audio/audio_manager.h"
#include "platform/os/text.h"


namespace {

template <typename Item>
Item* FindById(const std::deque<std::unique_ptr<Item, DestroyInArena>>& items, int32_t id) {
    for (const auto& item : items) {
        if (item->id == id) return item.get();
    }
    return nullptr;
}

}  // namespace

SoundCue* CSoundBank::FindCue(int32_t id) const { return FindById(m_cues, id); }

SoundDef* CSoundBank::FindSound(int32_t id) const { return FindById(m_sounds, id); }

void CSoundBank::CreateInstances() {
    for (const SoundPointer& sound : m_sounds) {
        // The assignment destroys an older instance, which stops its voices and unloads its
        // source, before the new one loads.
        sound->instance = std::make_unique<SoundInstance>(sound.get());
        sound->instance->LoadSource();
    }
}

void CSoundBank::ReleaseInstances() {
    for (const SoundPointer& sound : m_sounds) sound->instance.reset();
    if (g_pAudioManager != nullptr) g_pAudioManager->StopAllVoices();
}

// The lists go first: their deleters run destructors on records that lie in the rooms' memory.
void CSoundBank::Clear() {
    m_sounds.clear();
    m_cues.clear();
    m_soundRoom.Release();
    m_cueRoom.Release();
    m_soundCount = 0;
    m_cueCount = 0;
}

void CSoundBank::RemoveCue(SoundCue* cue) {
    const auto found = std::find_if(m_cues.begin(), m_cues.end(),
                                    [cue](const CuePointer& held) { return held.get() == cue; });
    if (found == m_cues.end()) return;
    // Erasing destroys the cue, so the caller's pointer must not be used afterwards.
    m_cues.erase(found);
    --m_cueCount;
}

std::u16string SoundBankPath(const char16_t* projectFolder, const char16_t* projectName) {
    return os::FormatWide(u"%s\\%s.zvs", projectFolder, projectName);
}

std::u16string DefaultSoundBankPath(const char16_t* baseFolder) { return os::FormatWide(u"%szovk.zvs", baseFolder); }
