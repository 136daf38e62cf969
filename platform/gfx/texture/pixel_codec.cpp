/*
 * Converts pixels between their stored layouts and ARGB with 8 bits a channel. DecodeToArgb picks
 * one of three paths by format: masks for plain pixels, 4 x 4 blocks for compressed ones, and half
 * floats. The way back covers plain and half-float pixels only. HalveArgb works purely on the ARGB
 * form, so a mip chain can be made by decoding once, halving repeatedly and encoding each result.
 * No state is kept between calls, and the pitch comes from the caller because rows may be padded.
 */
#include "platform/gfx/texture/pixel_codec.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#include "platform/gfx/math/half_float.h"
#include "platform/gfx/resources/format_layout.h"

namespace gfx {

// On false the masks are left as they were, so the callers here start from zeroed ones.
bool GetChannelMasks(Format format, ChannelMasks* masks) {
    switch (format) {
        case Format::A8R8G8B8: *masks = {0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF}; return true;
        case Format::X8R8G8B8: *masks = {0, 0x00FF0000, 0x0000FF00, 0x000000FF}; return true;
        case Format::A8B8G8R8: *masks = {0xFF000000, 0x000000FF, 0x0000FF00, 0x00FF0000}; return true;
        case Format::X8B8G8R8: *masks = {0, 0x000000FF, 0x0000FF00, 0x00FF0000}; return true;
        case Format::R8G8B8: *masks = {0, 0xFF0000, 0x00FF00, 0x0000FF}; return true;
        case Format::R5G6B5: *masks = {0, 0xF800, 0x07E0, 0x001F}; return true;
        case Format::X1R5G5B5: *masks = {0, 0x7C00, 0x03E0, 0x001F}; return true;
        case Format::A1R5G5B5: *masks = {0x8000, 0x7C00, 0x03E0, 0x001F}; return true;
        case Format::A4R4G4B4: *masks = {0xF000, 0x0F00, 0x00F0, 0x000F}; return true;
        default: return false;
    }
}

namespace {

uint32_t ReadLittleEndian(const uint8_t* bytes, uint32_t count) {
    uint32_t value = 0;
    // The bytes are joined one by one, so the result depends neither on alignment nor on the
    // machine's byte order. The count may be at most 4.
    for (uint32_t i = 0; i < count; ++i) value |= static_cast<uint32_t>(bytes[i]) << (8 * i);
    return value;
}

void WriteLittleEndian(uint32_t value, uint8_t* bytes, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

// A channel's bits widened to 0..255; a missing channel is opaque or full.
uint32_t Expand(uint32_t pixel, uint32_t mask) {
    if (mask == 0) return 255;
    const uint32_t shift = static_cast<uint32_t>(std::countr_zero(mask));
    const uint32_t maximum = mask >> shift;
    // Adding half the maximum rounds to the nearest value: 16 in a 5-bit channel becomes (16 * 255
    // + 15) / 31 = 132, and 31 becomes exactly 255.
    return (((pixel & mask) >> shift) * 255 + maximum / 2) / maximum;
}

// The reverse of Expand: 132 goes back to (132 * 31 + 127) / 255 = 16. A channel the format lacks
// adds no bits, so the unused bits of an X format are written as 0.
uint32_t Narrow(uint32_t channel, uint32_t mask) {
    if (mask == 0) return 0;
    const uint32_t shift = static_cast<uint32_t>(std::countr_zero(mask));
    const uint32_t maximum = mask >> shift;
    return ((channel * maximum + 127) / 255) << shift;
}

uint32_t PackArgb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }

void DecodePlain(Format format, const uint8_t* rows, uint32_t pitch, ArgbImage& image) {
    ChannelMasks masks{};
    GetChannelMasks(format, &masks);
    const uint32_t unit = FormatUnitBytes(format);
    for (uint32_t y = 0; y < image.height; ++y) {
        const uint8_t* row = rows + static_cast<size_t>(y) * pitch;
        for (uint32_t x = 0; x < image.width; ++x) {
            const uint32_t pixel = ReadLittleEndian(row + static_cast<size_t>(x) * unit, unit);
            image.pixels[static_cast<size_t>(y) * image.width + x] =
                PackArgb(Expand(pixel, masks.a), Expand(pixel, masks.r), Expand(pixel, masks.g), Expand(pixel, masks.b));
        }
    }
}

uint32_t Rgb565ToArgb(uint32_t c) {
    return PackArgb(255, Expand(c, 0xF800), Expand(c, 0x07E0), Expand(c, 0x001F));
}

uint32_t Channel(uint32_t argb, int shift) { return (argb >> shift) & 0xFF; }

uint32_t Mix(uint32_t c0, uint32_t c1, uint32_t w0, uint32_t w1) {
    const uint32_t total = w0 + w1;
    uint32_t out = 0xFF000000;
    // The loop stops before bits 24 to 31, since the result already starts with alpha 255.
    for (int shift = 0; shift < 24; shift += 8) {
        out |= ((Channel(c0, shift) * w0 + Channel(c1, shift) * w1 + total / 2) / total) << shift;
    }
    return out;
}

// The four colours of a colour block; in the three-colour form the last is transparent black.
std::array<uint32_t, 4> BlockPalette(uint32_t code0, uint32_t code1, bool allowThreeColour) {
    const uint32_t c0 = Rgb565ToArgb(code0);
    const uint32_t c1 = Rgb565ToArgb(code1);
    // The order of the raw 5:6:5 codes selects the form, so equal codes in DXT1 give the
    // three-colour one. With red 255 and 0 as the ends, the four-colour form adds 170 and 85,
    // while the other adds 128.
    if (code0 > code1 || !allowThreeColour) return {c0, c1, Mix(c0, c1, 2, 1), Mix(c0, c1, 1, 2)};
    return {c0, c1, Mix(c0, c1, 1, 1), 0};
}

// Sixteen alpha values of a DXT3 or DXT5 alpha block.
std::array<uint32_t, 16> AlphaBlock(Format format, const uint8_t* block) {
    std::array<uint32_t, 16> alpha{};
    if (format == Format::DXT3) {
        // Two pixels share a byte, the low four bits first. Multiplying by 17 spreads 0..15 evenly
        // over 0..255, so 8 becomes 136.
        for (int i = 0; i < 16; ++i) alpha[i] = ((block[i / 2] >> (4 * (i % 2))) & 0xF) * 17;
        return alpha;
    }
    const uint32_t a0 = block[0];
    const uint32_t a1 = block[1];
    std::array<uint32_t, 8> levels{a0, a1};
    // The order of the two end values picks the scale. 255 and 0 give six steps between them, from
    // 219 down to 36; 0 and 255 give four, from 51 up to 204, followed by a fixed 0 and 255.
    if (a0 > a1) {
        for (uint32_t i = 1; i < 7; ++i) levels[i + 1] = ((7 - i) * a0 + i * a1 + 3) / 7;
    } else {
        for (uint32_t i = 1; i < 5; ++i) levels[i + 1] = ((5 - i) * a0 + i * a1 + 2) / 5;
        levels[6] = 0;
        levels[7] = 255;
    }
    uint64_t bits = 0;
    // Sixteen three-bit indices fill 48 bits and straddle byte borders, so the six bytes are
    // joined into one integer before being split.
    for (int i = 0; i < 6; ++i) bits |= static_cast<uint64_t>(block[2 + i]) << (8 * i);
    for (int i = 0; i < 16; ++i) alpha[i] = levels[(bits >> (3 * i)) & 7];
    return alpha;
}

void DecodeBlock(Format format, const uint8_t* block, uint32_t blockX, uint32_t blockY, ArgbImage& image) {
    // A DXT1 block is colour only; the others put eight bytes of alpha first. Only DXT1 may use
    // the three-colour palette, since the others take alpha from their own block.
    const uint8_t* colour = format == Format::DXT1 ? block : block + 8;
    const std::array<uint32_t, 4> palette =
        BlockPalette(ReadLittleEndian(colour, 2), ReadLittleEndian(colour + 2, 2), format == Format::DXT1);
    const uint32_t indices = ReadLittleEndian(colour + 4, 4);
    const std::array<uint32_t, 16> alpha = format == Format::DXT1 ? std::array<uint32_t, 16>{} : AlphaBlock(format, block);
    for (uint32_t i = 0; i < 16; ++i) {
        const uint32_t x = blockX * 4 + i % 4;
        const uint32_t y = blockY * 4 + i / 4;
        // Blocks at the right and bottom edges can reach past the image: at width 6 the second
        // block covers columns 4 to 7, and the last two are dropped.
        if (x >= image.width || y >= image.height) continue;
        uint32_t pixel = palette[(indices >> (2 * i)) & 3];
        if (format != Format::DXT1) pixel = (pixel & 0x00FFFFFF) | alpha[i] << 24;
        image.pixels[static_cast<size_t>(y) * image.width + x] = pixel;
    }
}

void DecodeCompressed(Format format, const uint8_t* rows, uint32_t pitch, ArgbImage& image) {
    const uint32_t unit = FormatUnitBytes(format);
    // A row here is a row of blocks, so one pitch steps over four rows of pixels.
    for (uint32_t by = 0; by < RowCount(format, image.height); ++by) {
        const uint8_t* row = rows + static_cast<size_t>(by) * pitch;
        for (uint32_t bx = 0; bx < (image.width + 3) / 4; ++bx) {
            DecodeBlock(format, row + static_cast<size_t>(bx) * unit, bx, by, image);
        }
    }
}

// Four half floats in R, G, B, A order; values outside 0..1 are clamped.
constexpr int kHalfChannelShifts[] = {16, 8, 0, 24};

uint32_t ChannelFromHalf(uint16_t half) {
    const float value = HalfToFloat(half);
    // NaN is caught first because clamp lets it through and lround has no defined result for it.
    // 0.5 becomes 127.5 and rounds to 128.
    return std::isnan(value) ? 0 : static_cast<uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

void DecodeHalfFloat(const uint8_t* rows, uint32_t pitch, ArgbImage& image) {
    for (uint32_t y = 0; y < image.height; ++y) {
        const uint8_t* row = rows + static_cast<size_t>(y) * pitch;
        for (uint32_t x = 0; x < image.width; ++x) {
            uint32_t argb = 0;
            for (uint32_t c = 0; c < 4; ++c) {
                const uint8_t* channel = row + static_cast<size_t>(x) * 8 + c * 2;
                argb |= ChannelFromHalf(static_cast<uint16_t>(ReadLittleEndian(channel, 2))) << kHalfChannelShifts[c];
            }
            image.pixels[static_cast<size_t>(y) * image.width + x] = argb;
        }
    }
}

void EncodeHalfFloatPixel(uint32_t argb, uint8_t* out) {
    for (uint32_t c = 0; c < 4; ++c) {
        const float value = static_cast<float>(Channel(argb, kHalfChannelShifts[c])) / 255.0f;
        WriteLittleEndian(FloatToHalf(value), out + c * 2, 2);
    }
}

}  // namespace

bool CanDecodeToArgb(Format format) {
    return CanEncodeFromArgb(format) || IsBlockCompressed(format) || format == Format::A16B16G16R16F;
}

bool CanEncodeFromArgb(Format format) {
    ChannelMasks masks{};
    return GetChannelMasks(format, &masks);
}

// Anything neither compressed nor half-float is read as plain, so the format must be one that
// CanDecodeToArgb accepts.
ArgbImage DecodeToArgb(Format format, const uint8_t* rows, uint32_t pitch, uint32_t width, uint32_t height) {
    ArgbImage image{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height)};
    if (IsBlockCompressed(format)) {
        DecodeCompressed(format, rows, pitch, image);
    } else if (format == Format::A16B16G16R16F) {
        DecodeHalfFloat(rows, pitch, image);
    } else {
        DecodePlain(format, rows, pitch, image);
    }
    return image;
}

void EncodeArgbPixel(Format format, uint32_t argb, uint8_t* out) {
    ChannelMasks masks{};
    GetChannelMasks(format, &masks);
    const uint32_t pixel = Narrow(Channel(argb, 24), masks.a) | Narrow(Channel(argb, 16), masks.r) |
                           Narrow(Channel(argb, 8), masks.g) | Narrow(Channel(argb, 0), masks.b);
    WriteLittleEndian(pixel, out, FormatUnitBytes(format));
}

void EncodeFromArgb(Format format, const ArgbImage& image, uint8_t* rows, uint32_t pitch) {
    const uint32_t unit = FormatUnitBytes(format);
    for (uint32_t y = 0; y < image.height; ++y) {
        // Bytes between the last pixel of a row and the next pitch step are left untouched.
        uint8_t* row = rows + static_cast<size_t>(y) * pitch;
        for (uint32_t x = 0; x < image.width; ++x) {
            const uint32_t argb = image.pixels[static_cast<size_t>(y) * image.width + x];
            uint8_t* out = row + static_cast<size_t>(x) * unit;
            if (format == Format::A16B16G16R16F) {
                EncodeHalfFloatPixel(argb, out);
            } else {
                EncodeArgbPixel(format, argb, out);
            }
        }
    }
}

ArgbImage HalveArgb(const ArgbImage& image) {
    ArgbImage half{LevelExtent(image.width, 1), LevelExtent(image.height, 1), {}};
    half.pixels.resize(static_cast<size_t>(half.width) * half.height);
    for (uint32_t y = 0; y < half.height; ++y) {
        for (uint32_t x = 0; x < half.width; ++x) {
            // At width 1 and x = 0, x1 is min(1, 0) = 0, so the one column counts twice and
            // dividing by four still gives the average.
            const uint32_t x1 = std::min(x * 2 + 1, image.width - 1);
            const uint32_t y1 = std::min(y * 2 + 1, image.height - 1);
            const uint32_t corners[4] = {image.pixels[static_cast<size_t>(y * 2) * image.width + x * 2],
                                         image.pixels[static_cast<size_t>(y * 2) * image.width + x1],
                                         image.pixels[static_cast<size_t>(y1) * image.width + x * 2],
                                         image.pixels[static_cast<size_t>(y1) * image.width + x1]};
            uint32_t out = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                uint32_t sum = 0;
                for (uint32_t corner : corners) sum += Channel(corner, shift);
                // Each channel, alpha included, is averaged by itself and rounded: 10, 20, 30 and
                // 41 sum to 101 and give 103 / 4 = 25.
                out |= ((sum + 2) / 4) << shift;
            }
            half.pixels[static_cast<size_t>(y) * half.width + x] = out;
        }
    }
    return half;
}

}  // namespace gfx
