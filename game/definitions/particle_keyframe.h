#pragma once
// One stage of a particle's life: what its colour, size, spin, turning, speed and collision size
// are between two of its ages.
#include <cstdint>

#include "basics/vector3.h"
#include "platform/gfx/device/light.h"

class CBinaryReader;

constexpr int32_t kParticleKeyframes = 16;

struct ParticleKeyframe {
    gfx::ColourValue colour{1, 1, 1, 1};
    CVector3 size{1, 1, 1};
    CVector3 spin{0, 0, 0};             // radians
    CVector3 directionChange{0, 0, 0};  // radians per second: yaw, pitch, roll
    float speedChange = 0;              // percent of the launch speed
    float start = 0;                    // seconds of the particle's life
    float end = 0;                      // the keyframe covers start <= life < end
    float collisionSize = 0;            // percent

    // The stored keyframe in the layout of the file's version; newer fields keep their values.
    void Load(CBinaryReader& file, int32_t version);
};
