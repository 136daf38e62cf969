/*
 * Checks the conversion between 32-bit ARGB values and stored pixels in both directions, along
 * with block decompression, halving for smaller levels, and the arithmetic of level counts and
 * sizes. Inputs are small arrays written out by hand and results are compared with literal values,
 * so no device or file takes part. The plain-format tests encode first and then decode what they
 * wrote, while the compressed ones only decode. The DXT1, DXT3, DXT5 and overhang tests share one
 * colour block, so a change to its bytes changes what each of them must expect.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/gfx/math/half_float.h"
#include "platform/gfx/resources/format_layout.h"
#include "platform/gfx/texture/pixel_codec.h"

namespace {

using gfx::Format;

TEST(PixelCodec, EveryPlainFormatStoresItsChannelsWhereItsMasksSay) {
    struct Case {
        Format format;
        uint32_t argb;
        std::vector<uint8_t> stored;
        uint32_t readBack;
    };
    // A4R4G4B4 keeps the top four bits of each channel: 0x88442211 becomes 0x8421, stored low byte
    // first as 0x21, 0x84, and each digit is doubled on the way back. Formats without alpha read
    // back as opaque, whatever alpha went in.
    const Case cases[] = {
        {Format::A8R8G8B8, 0x80FF4020, {0x20, 0x40, 0xFF, 0x80}, 0x80FF4020},
        {Format::X8R8G8B8, 0x80FF4020, {0x20, 0x40, 0xFF, 0x00}, 0xFFFF4020},
        {Format::A8B8G8R8, 0x80FF4020, {0xFF, 0x40, 0x20, 0x80}, 0x80FF4020},
        {Format::X8B8G8R8, 0x80FF4020, {0xFF, 0x40, 0x20, 0x00}, 0xFFFF4020},
        {Format::R8G8B8, 0x80FF4020, {0x20, 0x40, 0xFF}, 0xFFFF4020},
        {Format::R5G6B5, 0xFFFF0000, {0x00, 0xF8}, 0xFFFF0000},
        {Format::R5G6B5, 0xFF00FF00, {0xE0, 0x07}, 0xFF00FF00},
        {Format::X1R5G5B5, 0xFF0000FF, {0x1F, 0x00}, 0xFF0000FF},
        {Format::A1R5G5B5, 0x00FFFFFF, {0xFF, 0x7F}, 0x00FFFFFF},
        {Format::A1R5G5B5, 0xFF000000, {0x00, 0x80}, 0xFF000000},
        {Format::A4R4G4B4, 0x88442211, {0x21, 0x84}, 0x88442211},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(gfx::FormatName(c.format));
        std::vector<uint8_t> pixel(gfx::FormatUnitBytes(c.format));
        gfx::EncodeArgbPixel(c.format, c.argb, pixel.data());
        EXPECT_EQ(pixel, c.stored);
        const gfx::ArgbImage decoded = gfx::DecodeToArgb(c.format, pixel.data(), static_cast<uint32_t>(pixel.size()), 1, 1);
        EXPECT_EQ(decoded.pixels.at(0), c.readBack);
    }
}

TEST(PixelCodec, HalfFloatPixelsHoldRedGreenBlueAlphaAndReadBackClampedToOne) {
    const gfx::ArgbImage one{1, 1, {0x80FF4020}};
    std::vector<uint8_t> pixel(8);
    gfx::EncodeFromArgb(Format::A16B16G16R16F, one, pixel.data(), 8);
    // Each half is stored low byte first; the shift binds tighter than the or, so the second byte
    // becomes the high one.
    const auto channel = [&](int c) { return gfx::HalfToFloat(static_cast<uint16_t>(pixel[c * 2] | pixel[c * 2 + 1] << 8)); };
    EXPECT_EQ(channel(0), 1.0f);
    EXPECT_NEAR(channel(1), 0x40 / 255.0f, 1e-3f);
    EXPECT_NEAR(channel(2), 0x20 / 255.0f, 1e-3f);
    EXPECT_NEAR(channel(3), 0x80 / 255.0f, 1e-3f);
    EXPECT_EQ(gfx::DecodeToArgb(Format::A16B16G16R16F, pixel.data(), 8, 1, 1).pixels.at(0), 0x80FF4020u);
    // 4.0 is cut to 255 and -1.0 to 0, and the NaN 0x7E00 in blue must also come out as 0.
    const uint16_t bright[4] = {gfx::FloatToHalf(4.0f), gfx::FloatToHalf(-1.0f), 0x7E00, gfx::FloatToHalf(1.0f)};
    EXPECT_EQ(gfx::DecodeToArgb(Format::A16B16G16R16F, reinterpret_cast<const uint8_t*>(bright), 8, 1, 1).pixels.at(0),
              0xFFFF0000u);
    EXPECT_TRUE(gfx::CanDecodeToArgb(Format::A16B16G16R16F));
}

TEST(PixelCodec, RowsAreReadAndWrittenAtThePitch) {
    const gfx::ArgbImage image{2, 2, {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004}};
    // Two rows of 8 pixel bytes and 4 bytes of padding, filled beforehand so that a stray write
    // shows.
    std::vector<uint8_t> rows(2 * 12, 0xEE);
    gfx::EncodeFromArgb(Format::A8R8G8B8, image, rows.data(), 12);
    EXPECT_EQ(rows[8], 0xEE) << "the padding after a row is left alone";
    // The second row begins at the pitch, 12, not straight after the first row's 8 bytes.
    EXPECT_EQ(rows[12], 0x03);
    const gfx::ArgbImage back = gfx::DecodeToArgb(Format::A8R8G8B8, rows.data(), 12, 2, 2);
    EXPECT_EQ(back.pixels, image.pixels);
}

// Colour block of red (0xF800) and blue (0x001F): indices 0, 1, 2, 3 in the first row.
const uint8_t kColourBlock[8] = {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0x00, 0x00, 0x00};

TEST(PixelCodec, Dxt1BlocksGiveTheirFourColours) {
    const gfx::ArgbImage image = gfx::DecodeToArgb(Format::DXT1, kColourBlock, 8, 4, 4);
    EXPECT_EQ(image.pixels[0], 0xFFFF0000u);
    EXPECT_EQ(image.pixels[1], 0xFF0000FFu);
    // Index 2 is two thirds of the first colour and one third of the second: 255 * 2 / 3 = 0xAA
    // red and 255 / 3 = 0x55 blue.
    EXPECT_EQ(image.pixels[2], 0xFFAA0055u);
    EXPECT_EQ(image.pixels[3], 0xFF5500AAu);
    EXPECT_EQ(image.pixels[4], 0xFFFF0000u) << "index 0 elsewhere";
}

TEST(PixelCodec, Dxt1WithTheSmallerColourFirstHasTransparentBlack) {
    // With 0x001F before 0xF800 the block is in its three-colour mode, where index 3 means
    // transparent black. The index byte 0x03 gives that to pixel 0 and leaves the others at index
    // 0, blue.
    const uint8_t block[8] = {0x1F, 0x00, 0x00, 0xF8, 0x03, 0x00, 0x00, 0x00};
    const gfx::ArgbImage image = gfx::DecodeToArgb(Format::DXT1, block, 8, 4, 4);
    EXPECT_EQ(image.pixels[0], 0x00000000u);
    EXPECT_EQ(image.pixels[2], 0xFF0000FFu);
}

TEST(PixelCodec, Dxt3AndDxt5CarryTheirAlpha) {
    std::vector<uint8_t> dxt3(16, 0);
    dxt3[0] = 0xF0;  // pixel 0 alpha 0, pixel 1 alpha 15
    // The colour half of a 16-byte block follows its 8 bytes of alpha.
    std::copy(std::begin(kColourBlock), std::end(kColourBlock), dxt3.begin() + 8);
    const gfx::ArgbImage three = gfx::DecodeToArgb(Format::DXT3, dxt3.data(), 16, 4, 4);
    EXPECT_EQ(three.pixels[0], 0x00FF0000u);
    EXPECT_EQ(three.pixels[1], 0xFF0000FFu);

    std::vector<uint8_t> dxt5(16, 0);
    dxt5[0] = 255;
    dxt5[1] = 0;
    dxt5[2] = 0x08;  // pixel 0 index 0 (255), pixel 1 index 1 (0)
    std::copy(std::begin(kColourBlock), std::end(kColourBlock), dxt5.begin() + 8);
    const gfx::ArgbImage five = gfx::DecodeToArgb(Format::DXT5, dxt5.data(), 16, 4, 4);
    EXPECT_EQ(five.pixels[0] >> 24, 255u);
    EXPECT_EQ(five.pixels[1] >> 24, 0u);
    EXPECT_EQ(five.pixels[2] >> 24, 255u);
}

TEST(PixelCodec, ABlockOverhangingTheImageIsCut) {
    // The pitch still counts a whole block of 8 bytes, although only two of its sixteen pixels are
    // kept.
    const gfx::ArgbImage image = gfx::DecodeToArgb(Format::DXT1, kColourBlock, 8, 2, 1);
    ASSERT_EQ(image.pixels.size(), 2u);
    EXPECT_EQ(image.pixels[1], 0xFF0000FFu);
}

TEST(PixelCodec, HalvingAveragesEachSquareAndKeepsOddEdges) {
    const gfx::ArgbImage image{3, 2, {0xFF000000, 0xFF0000FF, 0x00FF0000, 0xFF000000, 0xFF0000FF, 0x00FF0000}};
    const gfx::ArgbImage half = gfx::HalveArgb(image);
    ASSERT_EQ(half.width, 1u);
    ASSERT_EQ(half.height, 1u);
    // Blue averages (0 + 255 + 0 + 255) / 4 = 127.5, rounded up to 0x80. The third column has no
    // partner and is dropped, or its red and zero alpha would show here.
    EXPECT_EQ(half.pixels[0], 0xFF000080u);
    const gfx::ArgbImage single = gfx::HalveArgb(gfx::ArgbImage{1, 1, {0x12345678}});
    EXPECT_EQ(single.pixels, std::vector<uint32_t>{0x12345678});
}

TEST(FormatLayout, LevelsRowsAndSizes) {
    EXPECT_EQ(gfx::FullMipChain(1, 1), 1u);
    EXPECT_EQ(gfx::FullMipChain(256, 16), 9u);
    // The longer side decides: 5, 2, 1 makes three levels.
    EXPECT_EQ(gfx::FullMipChain(5, 3), 3u);
    EXPECT_EQ(gfx::LevelExtent(5, 1), 2u);
    // 5 halved seven times would be 0, so the extent is held at 1.
    EXPECT_EQ(gfx::LevelExtent(5, 7), 1u);
    // 5 x 5 pixels need 2 x 2 blocks, since a partly covered block is stored whole.
    EXPECT_EQ(gfx::PackedSurfaceBytes(Format::DXT1, 5, 5), 2u * 2u * 8u);
    EXPECT_EQ(gfx::PackedSurfaceBytes(Format::DXT5, 1, 1), 16u);
    EXPECT_EQ(gfx::PackedSurfaceBytes(Format::R8G8B8, 3, 2), 18u);
}

}  // namespace
