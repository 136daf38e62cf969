/*
 * Brings a voice slot to the start of a play and frees it again.
 */
#include "engine/audio/audio_voice.h"

#include "engine/audio/sound_source.h"

// The source and play flags must be set first, as they decide which defaults are copied.
void CAudioVoice::Reset() {
    position = CVector3{0.0f, 0.0f, 0.0f};
    previousPosition = CVector3{0.0f, 0.0f, 0.0f};
    hasPreviousPosition = false;
    boundsMin = CVector3{0.0f, 0.0f, 0.0f};
    boundsMax = CVector3{0.0f, 0.0f, 0.0f};
    bounded = false;
    fading = false;
    fadeTimeLeft = 0;
    ogg = 0;
    orientation = CVector3{0.0f, 0.0f, 1.0f};
    started = true;
    // Without a source the volume and pitch of the last play remain.
    if (source == nullptr) return;
    if ((playFlags & kPlayNotPositional) == 0) {
        position = source->defaultPosition;
        if (source->bounded) {
            boundsMin = source->boundsMin;
            boundsMax = source->boundsMax;
            bounded = true;
        }
        innerRadius = source->innerRadius;
        curveDistanceScaler = source->curveDistanceScaler;
    }
    volume = source->volume;
    pitch = source->pitch;
}

// The source pointer, flags and priority stay as they were, so inUse tells whether they still
// count.
void CAudioVoice::Release() {
    sourceVoice.reset();
    CloseStream();
    inUse = false;
    started = false;
}

bool CAudioVoice::IsStreamed() const { return source != nullptr && source->streamed; }
