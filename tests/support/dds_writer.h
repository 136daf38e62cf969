#pragma once
// Builds DDS files for the image readers' tests: a header for the chosen pixel format, size,
// level count and kind, followed by the surface bytes the test gives, as they stand.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

class DdsWriter {
public:
    DdsWriter(uint32_t width, uint32_t height) : m_width(width), m_height(height) {}

    // An uncompressed format: bits per pixel and channel masks; an alpha mask sets the
    // alpha flag.
    DdsWriter& Masks(uint32_t bitCount, uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha);
    // A compressed format named by its four characters, such as "DXT1".
    DdsWriter& FourCC(std::string_view code);
    // The stored level count; 0 leaves the count's flag clear.
    DdsWriter& Levels(uint32_t count);
    // A cube map with all six faces.
    DdsWriter& Cube();
    // The second caps word as it stands, for kinds a reader should refuse.
    DdsWriter& Caps2(uint32_t caps2);
    DdsWriter& HeaderSize(uint32_t size);
    // Appended after the header in the order given: face by face, level by level.
    DdsWriter& Surface(std::span<const uint8_t> bytes);

    std::vector<uint8_t> Bytes() const;
    std::filesystem::path WriteToFile(const std::filesystem::path& folder, const std::string& name) const;

private:
    uint32_t m_width;
    uint32_t m_height;
    uint32_t m_headerSize = 124;
    uint32_t m_pixelFlags = 0;
    uint32_t m_fourCC = 0;
    uint32_t m_bitCount = 0;
    uint32_t m_masks[4] = {};
    uint32_t m_levels = 0;
    uint32_t m_caps2 = 0;
    std::vector<uint8_t> m_surfaces;
};

}  // namespace testsupport
