/*
 * Assembles a RIFF file in memory: the constructor lays down the header, chunks are appended in
 * call order, and taking the bytes fills in the overall size. The free functions below make 16-bit
 * samples and turn them into bytes, and the last one joins both halves into a complete file.
 */
#include "tests/support/wave_writer.h"

#include <cmath>
#include <numbers>

namespace testsupport {

namespace {

constexpr size_t kRiffSizeAt = 4;
constexpr size_t kRiffHeaderBytes = 8;

}  // namespace

WaveWriter::WaveWriter(std::string_view formType) { m_writer.Bytes("RIFF").UInt32(0).Bytes(formType); }

WaveWriter& WaveWriter::Format(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, uint32_t chunkBytes) {
    BinaryWriter fields;
    // Stereo at 16 bits gives 2 * 16 / 8 = 4 bytes a frame, so a rate of 44100 stores 176400 bytes
    // a second.
    const uint16_t blockAlign = static_cast<uint16_t>(channels * bits / 8);
    fields.UInt32(static_cast<uint32_t>(tag) | static_cast<uint32_t>(channels) << 16)
        .UInt32(rate)
        .UInt32(rate * blockAlign)
        .UInt32(static_cast<uint32_t>(blockAlign) | static_cast<uint32_t>(bits) << 16);
    std::vector<uint8_t> data = fields.Data();
    // A chunkBytes below 16 cuts the basic fields short rather than padding them.
    data.resize(chunkBytes, 0);
    return Chunk("fmt ", data);
}

WaveWriter& WaveWriter::Chunk(std::string_view id, std::span<const uint8_t> data) {
    m_writer.Bytes(id).UInt32(static_cast<uint32_t>(data.size())).Bytes(data);
    // The pad byte is not counted in the size just written.
    if (data.size() % 2 != 0) m_writer.Byte(0);
    return *this;
}

WaveWriter& WaveWriter::CutChunk(std::string_view id, uint32_t declaredSize, std::span<const uint8_t> data) {
    m_writer.Bytes(id).UInt32(declaredSize).Bytes(data);
    return *this;
}

std::vector<uint8_t> WaveWriter::Bytes() const {
    std::vector<uint8_t> bytes = m_writer.Data();
    // The stored size leaves out the tag and the size field itself. It is patched into a copy, so
    // chunks can still be added and the bytes taken again.
    const uint32_t size = static_cast<uint32_t>(bytes.size() - kRiffHeaderBytes);
    for (int i = 0; i < 4; ++i) bytes[kRiffSizeAt + i] = static_cast<uint8_t>(size >> (8 * i));
    return bytes;
}

std::vector<uint8_t> Pcm16Bytes(std::span<const int16_t> samples) {
    std::vector<uint8_t> bytes;
    bytes.reserve(samples.size() * 2);
    for (int16_t sample : samples) {
        const auto bits = static_cast<uint16_t>(sample);
        bytes.push_back(static_cast<uint8_t>(bits & 0xFF));
        bytes.push_back(static_cast<uint8_t>(bits >> 8));
    }
    return bytes;
}

std::vector<int16_t> SineTone(double frequency, uint32_t rate, size_t frames, uint16_t channels, double amplitude) {
    std::vector<int16_t> samples;
    samples.reserve(frames * channels);
    for (size_t i = 0; i < frames; ++i) {
        // An amplitude of 1 peaks at 32767; beyond that the value no longer fits a sample.
        const double value = amplitude * 32767.0 * std::sin(2.0 * std::numbers::pi * frequency * i / rate);
        for (uint16_t c = 0; c < channels; ++c) samples.push_back(static_cast<int16_t>(std::lround(value)));
    }
    return samples;
}

std::vector<int16_t> CountingStereo(size_t frames) {
    std::vector<int16_t> samples;
    samples.reserve(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        // Left runs from -16384 to 16383 while right mirrors it, so each pair sums to -1 until
        // both wrap at frame 32768.
        samples.push_back(static_cast<int16_t>(static_cast<int32_t>(i % 32768) - 16384));
        samples.push_back(static_cast<int16_t>(16383 - static_cast<int32_t>(i % 32768)));
    }
    return samples;
}

std::vector<uint8_t> Pcm16Wave(uint16_t channels, uint32_t rate, std::span<const int16_t> samples) {
    return WaveWriter().Format(1, channels, rate, 16).Data(Pcm16Bytes(samples)).Bytes();
}

}  // namespace testsupport
