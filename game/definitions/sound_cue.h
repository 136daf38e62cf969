#pragma once
// What game code plays: a set of weighted entries, each naming a sound of the bank and the
// least time between two plays of it. A play draws one of the ready entries by weight.
#include <cstdint>

#include "basics/vector3.h"
#include "game/definitions/sound_def.h"

constexpr int kCueEntryCapacity = 16;
// A stored cue has 1 to this many entries.
constexpr int32_t kCueEntriesStored = 15;

struct CueEntry {
    int32_t soundId = -1;
    float weight = 0.5f;
    float minimumInterval = 0.0f;  // seconds
    double lastPlayed = 0.0;       // absolute seconds
};

class SoundCue {
public:
    // Plays the drawn entry's sound at the cue's priority and position; the voice handle,
    // or kNoVoice when nothing was drawn or played.
    int32_t Play();
    // The sound a play would draw, without playing it or marking it played; null when none.
    SoundDef* PickSound();

    int32_t id = -1;
    char16_t name[kSoundNameCapacity] = {};
    CueEntry entries[kCueEntryCapacity];
    // As stored, also outside 1 to 15; at most the 16 entries are ever looked at.
    int32_t entryCount = 0;
    int32_t storedValue = 0;
    // Set by every caller before it plays the cue.
    float priority = 0.0f;
    CVector3 position{0.0f, 0.0f, 0.0f};

private:
    // The index of the entry drawn at the time, or -1. An entry plays again once its
    // interval has passed; the weights drawn from count only entries past it, and for a
    // pick an entry must be past it too.
    int Choose(double now, bool readyAtInterval) const;
};
