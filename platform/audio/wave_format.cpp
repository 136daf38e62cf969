/*
 * Reads a wave format out of raw chunk bytes, builds one for 16-bit PCM, and tells the sample
 * encoding of either.
 */
#include "platform/audio/wave_format.h"

#include <algorithm>
#include <cstring>

namespace audio {

namespace {

// Little-endian reads that leave the field alone when the bytes end before it.
void Read16(std::span<const uint8_t> bytes, size_t at, uint16_t& field) {
    // The bytes are put together by shifts, so neither the alignment of the data nor the byte
    // order of the machine matters.
    if (at + 2 <= bytes.size()) field = static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

void Read32(std::span<const uint8_t> bytes, size_t at, uint32_t& field) {
    if (at + 4 > bytes.size()) return;
    field = uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
            uint32_t{bytes[at + 3]} << 24;
}

}  // namespace

// Each field is checked against the length on its own: 16 bytes fill everything up to
// bitsPerSample, 18 bytes also extraSize.
WaveFormat ParseWaveFormat(std::span<const uint8_t> bytes) {
    bytes = bytes.first(std::min(bytes.size(), kWaveFormatRoom));
    WaveFormat format;
    Read16(bytes, 0, format.formatTag);
    Read16(bytes, 2, format.channels);
    Read32(bytes, 4, format.samplesPerSecond);
    Read32(bytes, 8, format.averageBytesPerSecond);
    Read16(bytes, 12, format.blockAlign);
    Read16(bytes, 14, format.bitsPerSample);
    Read16(bytes, 16, format.extraSize);
    Read16(bytes, 18, format.validBitsPerSample);
    Read32(bytes, 20, format.channelMask);
    // The sub-format is copied whole or not at all, since it ends exactly at byte 40.
    if (bytes.size() >= 40) std::memcpy(format.subFormat, bytes.data() + 24, sizeof format.subFormat);
    return format;
}

WaveFormat Pcm16Format(uint16_t channels, uint32_t samplesPerSecond) {
    WaveFormat format;
    format.formatTag = kFormatPcm;
    format.channels = channels;
    format.samplesPerSecond = samplesPerSecond;
    format.bitsPerSample = 16;
    // Two bytes for each sample: stereo at 44100 gives a block of 4 and 176400 bytes per second.
    format.blockAlign = static_cast<uint16_t>(channels * 2);
    format.averageBytesPerSecond = samplesPerSecond * format.blockAlign;
    return format;
}

uint16_t EncodingOf(const WaveFormat& format) {
    // An extensible format whose sub-format was cut off yields 0, which is none of the known tags.
    if (format.formatTag != kFormatExtensible) return format.formatTag;
    // The sub-format GUID starts with the tag of the basic form it stands for.
    return static_cast<uint16_t>(format.subFormat[0] | format.subFormat[1] << 8);
}

}  // namespace audio
