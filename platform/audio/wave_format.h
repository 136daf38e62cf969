#pragma once
// The format of a sound as a RIFF "fmt " chunk gives it: the basic fields and, for the
// extensible form, its extra fields, in the 40 bytes of room the largest form needs.
#include <cstddef>
#include <cstdint>
#include <span>

namespace audio {

constexpr uint16_t kFormatPcm = 0x0001;
constexpr uint16_t kFormatFloat = 0x0003;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr size_t kWaveFormatRoom = 40;

struct WaveFormat {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSecond = 0;
    uint32_t averageBytesPerSecond = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t extraSize = 0;
    // Extensible form only.
    uint16_t validBitsPerSample = 0;
    uint32_t channelMask = 0;
    uint8_t subFormat[16] = {};
};

// The fields that the bytes hold (at most the first 40 are looked at); the others stay 0.
WaveFormat ParseWaveFormat(std::span<const uint8_t> bytes);

// 16-bit PCM with the channels and rate given.
WaveFormat Pcm16Format(uint16_t channels, uint32_t samplesPerSecond);

// The sample encoding: the tag, or for the extensible form the tag its sub-format names.
uint16_t EncodingOf(const WaveFormat& format);

}  // namespace audio
