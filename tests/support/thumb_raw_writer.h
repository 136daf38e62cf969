#pragma once
// Thumbnail caches ("thumb.raw") for the thumbnail tests and the fuzz seeds: records of 64 by 64
// pictures, each its name field of 128 UTF-16 units (the name as given, cut to fit, then zeros,
// so that a name of 128 units or more has no terminator), its time and its pixels.
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

constexpr size_t kThumbRecordBytes = 16648;

struct ThumbRecord {
    std::u16string name;
    uint64_t fileTime = 0;
    // Every pixel of the picture, packed ARGB (stored blue, green, red, alpha).
    uint32_t colour = 0;
};

std::vector<uint8_t> ThumbRawBytes(const std::vector<ThumbRecord>& records);

}  // namespace testsupport
