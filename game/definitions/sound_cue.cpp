/*
 * Draws one entry of a cue by weight and plays its sound through the global sound bank. Choose
 * does the draw for both callers; PickSound only looks up the result, while Play also starts the
 * voice, places it and stamps the entry, which starts its interval again.
 */
#include "game/definitions/sound_cue.h"

#include <algorithm>

#include "engine/audio/audio_globals.h"
#include "engine/audio/audio_manager.h"
#include "game/definitions/sound_bank.h"
#include "game/game_globals.h"
#include "platform/framework/timing.h"
#include "platform/os/crt_random.h"

int SoundCue::Choose(double now, bool readyAtInterval) const {
    // The stored count can be any number; clamping keeps both loops inside the array.
    const int count = std::clamp<int32_t>(entryCount, 0, kCueEntryCapacity);
    float sum = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float elapsed = static_cast<float>(now - entries[i].lastPlayed);
        if (entries[i].minimumInterval < elapsed) sum += entries[i].weight;
    }
    const float r = static_cast<float>(os::Random()) / static_cast<float>(os::kRandMax) * sum;
    float total = 0.0f;
    for (int i = 0; i < count; ++i) {
        const CueEntry& entry = entries[i];
        const float elapsed = static_cast<float>(now - entry.lastPlayed);
        // An entry with interval 0 played at this same time has elapsed 0: Play can draw it again,
        // PickSound cannot.
        const bool ready = readyAtInterval ? entry.minimumInterval <= elapsed : entry.minimumInterval < elapsed;
        if (!ready) continue;
        // Weights 1 and 3 give the ranges 0 to 1 and 1 to 4, so r = 2.5 draws the second entry.
        if (total <= r && r < total + entry.weight) return i;
        total += entry.weight;
    }
    return -1;
}

SoundDef* SoundCue::PickSound() {
    const int chosen = Choose(framework::GetTime(), false);
    if (chosen < 0 || g_pSoundBank == nullptr) return nullptr;
    return g_pSoundBank->FindSound(entries[chosen].soundId);
}

int32_t SoundCue::Play() {
    const double now = framework::GetTime();
    const int chosen = Choose(now, true);
    if (chosen < 0 || entries[chosen].soundId < 0 || g_pSoundBank == nullptr) return kNoVoice;
    SoundDef* sound = g_pSoundBank->FindSound(entries[chosen].soundId);
    if (sound == nullptr) return kNoVoice;
    const int32_t handle = sound->Play(priority);
    if (g_pAudioManager != nullptr) g_pAudioManager->SetVoicePosition(handle, position);
    entries[chosen].lastPlayed = now;
    return handle;
}
