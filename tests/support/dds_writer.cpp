/*
 * Collects the parts of a DDS file through chained setters and lays them out as bytes on request.
 * The setters only store values, so their order is free except for Surface, which appends. Bytes
 * derives the header's flag words from the stored level count and second caps word, and
 * WriteToFile saves that same result. Nothing checks the surface bytes against the size, format or
 * level count.
 */
#include "tests/support/dds_writer.h"

#include "tests/support/binary_writer.h"

namespace testsupport {

namespace {

constexpr uint32_t kFlagCaps = 0x1;
constexpr uint32_t kFlagHeight = 0x2;
constexpr uint32_t kFlagWidth = 0x4;
constexpr uint32_t kFlagPixelFormat = 0x1000;
constexpr uint32_t kFlagMipMapCount = 0x20000;
constexpr uint32_t kPixelAlpha = 0x1;
constexpr uint32_t kPixelFourCC = 0x4;
constexpr uint32_t kPixelRgb = 0x40;
constexpr uint32_t kCapsTexture = 0x1000;
constexpr uint32_t kCapsComplex = 0x8;
constexpr uint32_t kCapsMipMap = 0x400000;
// The bits of 0xFC00 are six, one for each face, beside the cube map bit 0x200.
constexpr uint32_t kCaps2CubeWithAllFaces = 0x200 | 0xFC00;

}  // namespace

// Masks and FourCC both replace the pixel flags, so the later call decides the format, but neither
// clears the values the other stored.
DdsWriter& DdsWriter::Masks(uint32_t bitCount, uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha) {
    m_pixelFlags = kPixelRgb | (alpha != 0 ? kPixelAlpha : 0);
    m_bitCount = bitCount;
    m_masks[0] = red;
    m_masks[1] = green;
    m_masks[2] = blue;
    m_masks[3] = alpha;
    return *this;
}

DdsWriter& DdsWriter::FourCC(std::string_view code) {
    m_pixelFlags = kPixelFourCC;
    m_fourCC = 0;
    // The first character goes into the lowest byte, so "DXT1" becomes 0x31545844 and reads as
    // text in a little-endian file. A shorter code leaves the upper bytes zero, and characters
    // past the fourth are ignored.
    for (size_t i = 0; i < 4 && i < code.size(); ++i) m_fourCC |= static_cast<uint32_t>(static_cast<uint8_t>(code[i])) << (8 * i);
    return *this;
}

DdsWriter& DdsWriter::Levels(uint32_t count) {
    m_levels = count;
    return *this;
}

DdsWriter& DdsWriter::Cube() { return Caps2(kCaps2CubeWithAllFaces); }

DdsWriter& DdsWriter::Caps2(uint32_t caps2) {
    m_caps2 = caps2;
    return *this;
}

DdsWriter& DdsWriter::HeaderSize(uint32_t size) {
    m_headerSize = size;
    return *this;
}

DdsWriter& DdsWriter::Surface(std::span<const uint8_t> bytes) {
    m_surfaces.insert(m_surfaces.end(), bytes.begin(), bytes.end());
    return *this;
}

std::vector<uint8_t> DdsWriter::Bytes() const {
    BinaryWriter out;
    out.Bytes("DDS ");
    // Only the stored number follows HeaderSize; the header written is 124 bytes long whatever it
    // says.
    out.UInt32(m_headerSize);
    out.UInt32(kFlagCaps | kFlagHeight | kFlagWidth | kFlagPixelFormat | (m_levels != 0 ? kFlagMipMapCount : 0));
    out.UInt32(m_height).UInt32(m_width);
    out.UInt32(0);  // pitch or linear size, which readers work out themselves
    out.UInt32(0);  // depth
    out.UInt32(m_levels);
    // The reserved words: 7 words before them, these 11, 8 of pixel format and 5 of caps make 31
    // words, or 124 bytes, so the surfaces start at byte 128 after the magic.
    for (int i = 0; i < 11; ++i) out.UInt32(0);
    out.UInt32(32).UInt32(m_pixelFlags).UInt32(m_fourCC).UInt32(m_bitCount);
    for (uint32_t mask : m_masks) out.UInt32(mask);
    // A level count of 1 sets the count flag above but neither caps bit here, a count of 3 sets
    // all of them, and a cube without a level count gets only the complex bit.
    const bool complex = m_levels > 1 || m_caps2 != 0;
    out.UInt32(kCapsTexture | (complex ? kCapsComplex : 0) | (m_levels > 1 ? kCapsMipMap : 0));
    out.UInt32(m_caps2).UInt32(0).UInt32(0).UInt32(0);
    out.Bytes(m_surfaces);
    return out.Data();
}

std::filesystem::path DdsWriter::WriteToFile(const std::filesystem::path& folder, const std::string& name) const {
    BinaryWriter out;
    out.Bytes(Bytes());
    return out.WriteToFile(folder, name);
}

}  // namespace testsupport
