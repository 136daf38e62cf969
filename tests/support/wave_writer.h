#pragma once
// Builds RIFF wave files chunk by chunk, well-formed or damaged, and the tones they hold.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "tests/support/binary_writer.h"

namespace testsupport {

class WaveWriter {
public:
    // "RIFF", a size and the form type; the size is the file's once Bytes() is taken.
    explicit WaveWriter(std::string_view formType = "WAVE");

    // A "fmt " chunk of the basic fields, followed by zeros up to chunkBytes (16 for PCM;
    // 18 and 40 are the longer forms; anything else is written as asked).
    WaveWriter& Format(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, uint32_t chunkBytes = 16);
    // Any chunk, with the pad byte after odd-sized data.
    WaveWriter& Chunk(std::string_view id, std::span<const uint8_t> data);
    WaveWriter& Data(std::span<const uint8_t> samples) { return Chunk("data", samples); }
    // A chunk that claims declaredSize bytes but holds only the data given: the file ends
    // inside it.
    WaveWriter& CutChunk(std::string_view id, uint32_t declaredSize, std::span<const uint8_t> data);

    std::vector<uint8_t> Bytes() const;

private:
    BinaryWriter m_writer;
};

// 16-bit little-endian bytes of the samples.
std::vector<uint8_t> Pcm16Bytes(std::span<const int16_t> samples);
// A sine tone, channels interleaved with the same sample.
std::vector<int16_t> SineTone(double frequency, uint32_t rate, size_t frames, uint16_t channels, double amplitude);
// Samples that never repeat within 32768 frames, so that any stretch shows where it came
// from: left counts up, right counts down.
std::vector<int16_t> CountingStereo(size_t frames);

// A 16-bit PCM wave file of the samples.
std::vector<uint8_t> Pcm16Wave(uint16_t channels, uint32_t rate, std::span<const int16_t> samples);

}  // namespace testsupport
