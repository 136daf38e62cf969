#pragma once
// The 3D sound calculation: from a listener and an emitter, the level of the emitter's
// sound in each output channel and the Doppler factor of its pitch.
#include <cstdint>
#include <vector>

#include "platform/audio/vector.h"

namespace audio {

struct Listener {
    Vector3 front{0.0f, 0.0f, 1.0f};
    Vector3 top{0.0f, 1.0f, 0.0f};
    Vector3 position;
    Vector3 velocity;
};

struct Emitter {
    Vector3 front{0.0f, 0.0f, 1.0f};
    Vector3 top{0.0f, 1.0f, 0.0f};
    Vector3 position;
    Vector3 velocity;
    // Within this distance the sound comes from all around rather than from its side.
    float innerRadius = 0.0f;
    // Up to this distance the sound is not attenuated; beyond it the level falls as
    // distance scaler / distance.
    float curveDistanceScaler = 1.0f;
    float dopplerScaler = 1.0f;
    uint32_t channelCount = 1;
};

struct DspSettings {
    uint32_t sourceChannels = 1;
    uint32_t destinationChannels = 2;
    // sourceChannels rows of destinationChannels levels.
    std::vector<float> matrix;
    float dopplerFactor = 1.0f;
};

class Spatializer {
public:
    // The output's speakers and the speed of sound in world units per second.
    void Initialise(uint32_t channelMask, float speedOfSound);

    // Fills the matrix (sized to the settings' channel counts) and the Doppler factor.
    // Outputs other than stereo get the same level in every channel.
    void Calculate(const Listener& listener, const Emitter& emitter, DspSettings& settings) const;

private:
    uint32_t m_channelMask = 0;
    float m_speedOfSound = 343.5f;
};

}  // namespace audio
