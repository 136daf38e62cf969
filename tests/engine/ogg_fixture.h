#pragma once
// Ogg Vorbis files encoded at test time.
#include <cstdint>
#include <span>
#include <vector>

namespace zovk::test {

// The samples (16-bit, channels interleaved) as an Ogg Vorbis file.
std::vector<uint8_t> EncodeOggVorbis(std::span<const int16_t> samples, uint16_t channels, uint32_t rate);

}  // namespace zovk::test
