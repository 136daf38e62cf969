/*
 * Turns a PFM image held in memory into one level of half-float pixels. ReadPfm checks the magic,
 * has ReadHeader parse the text header through a HeaderWords cursor, and compares the sizes with
 * the bytes at hand before ConvertRaster touches the raster. ConvertRaster does no bounds checks
 * of its own, so it relies on that order. The caller's image is assigned only once everything has
 * succeeded.
 */
#include "platform/gfx/texture/pfm_file.h"

#include <bit>
#include <charconv>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/gfx/math/half_float.h"
#include "platform/gfx/resources/format_layout.h"

namespace gfx {

namespace {

constexpr size_t kFloatBytes = 4;
constexpr size_t kHalfPixelBytes = 8;
constexpr std::string_view kSpace = " \t\r\n";

// The header's words, read without passing the end of the file.
class HeaderWords {
public:
    explicit HeaderWords(std::span<const uint8_t> bytes)
        : m_text(reinterpret_cast<const char*>(bytes.data()), bytes.size()) {}

    std::string_view Next() {
        // Both searches return npos when nothing is left. The clamp turns that into the text's
        // length, so a header that ends early yields empty words, which ReadNumber rejects.
        const size_t start = std::min(m_text.find_first_not_of(kSpace, m_at), m_text.size());
        m_at = std::min(m_text.find_first_of(kSpace, start), m_text.size());
        return m_text.substr(start, m_at - start);
    }

    // The raster starts after the one white-space character that ends the scale.
    std::optional<size_t> RasterStart() const {
        // A start that is returned is at most the file's size, which keeps the subtraction in
        // ReadPfm from wrapping.
        if (m_at >= m_text.size()) return std::nullopt;
        return m_at + 1;
    }

private:
    std::string_view m_text;
    size_t m_at = 0;
};

template <typename Number>
std::optional<Number> ReadNumber(std::string_view word) {
    Number value{};
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be used up, so "12x" fails instead of reading as 12.
    if (word.empty() || error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

float ReadFloat(const uint8_t* at, bool littleEndian) {
    uint32_t bits = 0;
    for (size_t i = 0; i < kFloatBytes; ++i) {
        // Builds the value from its lowest byte up: 00 00 80 3F as little-endian and 3F 80 00 00
        // as big-endian both give 0x3F800000, which is 1.0.
        const uint32_t byte = at[littleEndian ? i : kFloatBytes - 1 - i];
        bits |= byte << (8 * i);
    }
    return std::bit_cast<float>(bits);
}

void WriteHalf(float value, uint8_t* out) {
    const uint16_t half = FloatToHalf(value);
    out[0] = static_cast<uint8_t>(half);
    out[1] = static_cast<uint8_t>(half >> 8);
}

struct PfmHeader {
    size_t channels = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    bool littleEndian = false;
    size_t rasterStart = 0;
};

std::optional<PfmHeader> ReadHeader(std::span<const uint8_t> bytes) {
    HeaderWords words(bytes);
    // The words must be taken in file order, as each call moves the cursor. IsPfmFile has already
    // limited the first to "PF" or "Pf", so anything but "PF" means one channel.
    const size_t channels = words.Next() == "PF" ? 3 : 1;
    const std::optional<uint32_t> width = ReadNumber<uint32_t>(words.Next());
    const std::optional<uint32_t> height = ReadNumber<uint32_t>(words.Next());
    const std::optional<float> scale = ReadNumber<float>(words.Next());
    const std::optional<size_t> start = words.RasterStart();
    if (!width || !height || !scale || !start || *scale == 0.0f) return std::nullopt;
    if (*width == 0 || *height == 0 || *width > kMaxSurfaceSize || *height > kMaxSurfaceSize) return std::nullopt;
    return PfmHeader{channels, *width, *height, *scale < 0.0f, *start};
}

// The file's rows run from the bottom up; the image's from the top down.
void ConvertRaster(std::span<const uint8_t> bytes, const PfmHeader& header, uint8_t* pixels) {
    const size_t rowBytes = header.width * header.channels * kFloatBytes;
    for (uint32_t y = 0; y < header.height; ++y) {
        // With three rows, output row 0 comes from file row 2.
        const uint8_t* row = bytes.data() + header.rasterStart + static_cast<size_t>(header.height - 1 - y) * rowBytes;
        for (uint32_t x = 0; x < header.width; ++x) {
            uint8_t* out = pixels + (static_cast<size_t>(y) * header.width + x) * kHalfPixelBytes;
            for (size_t c = 0; c < 3; ++c) {
                const size_t from = header.channels == 3 ? c : 0;
                WriteHalf(ReadFloat(row + (x * header.channels + from) * kFloatBytes, header.littleEndian), out + c * 2);
            }
            WriteHalf(1.0f, out + 6);
        }
    }
}

}  // namespace

bool IsPfmFile(std::span<const uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 'P' && (bytes[1] == 'F' || bytes[1] == 'f') &&
           kSpace.find(static_cast<char>(bytes[2])) != std::string_view::npos;
}

os::Result ReadPfm(std::span<const uint8_t> bytes, ImageData* image) {
    if (!IsPfmFile(bytes)) return os::D3DXERR_INVALIDDATA;
    const std::optional<PfmHeader> header = ReadHeader(bytes);
    if (!header) return os::D3DXERR_INVALIDDATA;
    const uint64_t rasterBytes = uint64_t{header->width} * header->height * header->channels * kFloatBytes;
    // Only a shortfall is refused; bytes after the raster are ignored.
    if (bytes.size() - header->rasterStart < rasterBytes) return os::D3DXERR_INVALIDDATA;
    if (uint64_t{header->width} * header->height * kHalfPixelBytes > kMaxImageBytes) return os::D3DXERR_INVALIDDATA;
    ImageData read;
    read.format = Format::A16B16G16R16F;
    read.width = header->width;
    read.height = header->height;
    read.levels = 1;
    read.surfaces.emplace_back(static_cast<size_t>(header->width) * header->height * kHalfPixelBytes);
    ConvertRaster(bytes, *header, read.surfaces.front().data());
    *image = std::move(read);
    return os::S_OK;
}

}  // namespace gfx
