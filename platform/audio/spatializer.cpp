/*
 * Turns the positions and velocities of a listener and an emitter into a level matrix and a pitch
 * factor. Calculate reads what Initialise stored, keeps nothing between calls and writes its
 * results into the settings. A channel's level is the distance attenuation times a blend of a
 * left/right pan and an even level, weighted by the spread. Panning needs two outputs and a mask
 * of exactly front left and front right. The rows of the matrix are all alike, as the source
 * channel does not enter the calculation.
 */
#include "platform/audio/spatializer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/engine.h"

namespace audio {

namespace {

constexpr float kQuarterPi = std::numbers::pi_v<float> / 4.0f;
// Moving at the speed of sound would make the factor infinite.
constexpr float kFastestShare = 0.999f;

Vector3 Minus(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float Length(const Vector3& v) { return std::sqrt(Dot(v, v)); }
Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vector3 Scaled(const Vector3& v, float s) { return {v.x * s, v.y * s, v.z * s}; }

// With a scaler of 2, a distance of 8 gives 2 / 8 = 0.25. A scaler of 0 at distance 0 takes the
// first branch, so there is no division by zero.
float Attenuation(float distance, float scaler) {
    scaler = std::max(scaler, 0.0f);
    return distance <= scaler ? 1.0f : scaler / distance;
}

// How much of the sound comes from all around: all of it at the listener, none from the
// inner radius outwards.
float Spread(float distance, float innerRadius) {
    return innerRadius > 0.0f && distance < innerRadius ? 1.0f - distance / innerRadius : 0.0f;
}

// Constant-power levels of a sound coming from the direction, left then right.
void SideLevels(const Listener& listener, const Vector3& toEmitter, float& left, float& right) {
    // In the left-handed world top x front points right: (0,1,0) x (0,0,1) = (1,0,0).
    const Vector3 right3 = Cross(listener.top, listener.front);
    const float rightLength = Length(right3);
    const float distance = Length(toEmitter);
    // The sine of the angle off the listener's middle plane, -1 for full left to 1 for full right.
    // An emitter at the listener, or parallel front and top vectors, counts as centred.
    const float side = rightLength > 0.0f && distance > 0.0f ? Dot(toEmitter, right3) / (rightLength * distance) : 0.0f;
    // Maps -1..1 to 0..pi/2, so the squares of both levels add up to 1: centred gives pi/4 and
    // about 0.707 on each side. The clamp takes off rounding beyond 1.
    const float angle = (std::clamp(side, -1.0f, 1.0f) + 1.0f) * kQuarterPi;
    left = std::cos(angle);
    right = std::sin(angle);
}

}  // namespace

void Spatializer::Initialise(uint32_t channelMask, float speedOfSound) {
    m_channelMask = channelMask;
    m_speedOfSound = speedOfSound;
}

void Spatializer::Calculate(const Listener& listener, const Emitter& emitter, DspSettings& settings) const {
    const uint32_t outputs = std::max<uint32_t>(settings.destinationChannels, 1);
    settings.matrix.assign(static_cast<size_t>(settings.sourceChannels) * outputs, 0.0f);
    const Vector3 toEmitter = Minus(emitter.position, listener.position);
    const float distance = Length(toEmitter);
    const float attenuation = Attenuation(distance, emitter.curveDistanceScaler);
    const float spread = Spread(distance, emitter.innerRadius);
    // The squares of the even levels also add up to 1, so for stereo this equals the centred pan.
    const float allAround = 1.0f / std::sqrt(static_cast<float>(outputs));
    const bool stereo = outputs == 2 && m_channelMask == (kSpeakerFrontLeft | kSpeakerFrontRight);
    float left = allAround;
    float right = allAround;
    if (stereo) SideLevels(listener, toEmitter, left, right);
    for (uint32_t row = 0; row < settings.sourceChannels; ++row) {
        float* levels = settings.matrix.data() + static_cast<size_t>(row) * outputs;
        for (uint32_t channel = 0; channel < outputs; ++channel) {
            const float side = !stereo ? allAround : channel == 0 ? left : right;
            levels[channel] = attenuation * ((1.0f - spread) * side + spread * allAround);
        }
    }
    settings.dopplerFactor = 1.0f;
    // Without a distance there is no line to project the velocities on, so the factor stays 1.
    if (distance <= 0.0f || m_speedOfSound <= 0.0f) return;
    // Speeds along the line from the emitter to the listener.
    const Vector3 towardsListener = Scaled(toEmitter, -1.0f / distance);
    const float limit = m_speedOfSound * kFastestShare;
    const float listenerSpeed = std::clamp(emitter.dopplerScaler * Dot(listener.velocity, towardsListener), -limit, limit);
    const float emitterSpeed = std::clamp(emitter.dopplerScaler * Dot(emitter.velocity, towardsListener), -limit, limit);
    // An emitter approaching at a tenth of the speed of sound gives 1 / 0.9, about 1.11. A
    // listener moving the same way is moving off and lowers the factor. The limits keep the
    // divisor above zero.
    settings.dopplerFactor = (m_speedOfSound - listenerSpeed) / (m_speedOfSound - emitterSpeed);
}

}  // namespace audio
