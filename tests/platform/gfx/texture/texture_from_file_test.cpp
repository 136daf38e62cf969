/*
 * Builds image files in memory, or writes them to a temporary folder, loads them as textures on a
 * null device and reads the locked levels back to compare sizes, formats and pixels. Most tests go
 * through the fixture's loader, which holds one texture at a time and gives up the previous one
 * before each load. The later tests hand in damaged or overstated files, which must be refused
 * with an error and leave no texture behind. When a test ends its texture is released first and
 * the device is then asked whether anything is still alive, so a texture held outside the fixture
 * has to be released by the test itself.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/gfx/math/half_float.h"
#include "platform/gfx/null/null_device.h"
#include "platform/gfx/resources/format_layout.h"
#include "platform/gfx/texture/texture_from_file.h"
#include "tests/support/dds_writer.h"
#include "tests/support/image_writer.h"
#include "tests/support/temp_folder.h"

namespace {

using gfx::Format;
using testsupport::DdsWriter;
using testsupport::ImageKind;

gfx::PresentParameters Parameters() {
    gfx::PresentParameters parameters;
    parameters.backBufferWidth = 64;
    parameters.backBufferHeight = 64;
    parameters.backBufferFormat = Format::X8R8G8B8;
    return parameters;
}

// The pixel at (x, y) of a locked level of a 32-bit texture, as ARGB.
uint32_t PixelAt(gfx::Texture* texture, uint32_t level, uint32_t x, uint32_t y) {
    gfx::LockedRect locked;
    // A lock that fails gives a value that no test here expects, so the comparison in the caller
    // fails instead of reading through an unset pointer.
    if (os::Failed(texture->LockRect(level, &locked, gfx::kLockReadOnly))) return 0xDEADBEEF;
    uint32_t pixel = 0;
    // Rows are stepped by the pitch, which need not equal width * 4. The copy avoids any demand on
    // alignment, and on a little-endian machine the stored B, G, R, A bytes read as one ARGB word.
    std::memcpy(&pixel, static_cast<const uint8_t*>(locked.bits) + y * locked.pitch + x * 4, 4);
    texture->UnlockRect(level);
    return pixel;
}

class TextureFromFile : public ::testing::Test {
protected:
    // Runs after TearDown has released the fixture's texture and while m_device still exists,
    // since members are destroyed after this body. A texture that a test forgot to release is
    // therefore counted here.
    ~TextureFromFile() override { EXPECT_EQ(m_device.GetLiveResources().live, 0u) << "every texture was released"; }

    // Loads a file held in memory into m_texture and returns the result code for the test to
    // judge. By default it asks for one level, the file's own format and size, and the managed
    // pool; the height is always left to the file. The texture of an earlier call is released
    // first, so a test can load repeatedly without failing the destructor's count.
    os::Result Load(const std::vector<uint8_t>& file, uint32_t levels = 1, Format format = Format::Unknown,
                    uint32_t width = gfx::kDefaultNonPow2, gfx::Pool pool = gfx::Pool::Managed) {
        gfx::ReleaseAndClear(m_texture);
        return gfx::CreateTextureFromFileInMemoryEx(m_device, file, width, gfx::kDefaultNonPow2, levels, 0, format, pool,
                                                    &m_texture);
    }

    // Reads through m_texture without a check, so a test must have asserted a successful load
    // before calling it.
    gfx::SurfaceDesc Level(uint32_t level) {
        gfx::SurfaceDesc desc;
        m_texture->GetLevelDesc(level, &desc);
        return desc;
    }

    // The release has to happen here and not later, because the destructor's first act is to count
    // live resources.
    void TearDown() override { gfx::ReleaseAndClear(m_texture); }

    gfx::NullDevice m_device{gfx::Caps{}, Parameters()};
    gfx::Texture* m_texture = nullptr;
};

// A 3 x 2 picture: red, green, blue over half-transparent white, black, grey.
const std::vector<uint8_t> kPicture = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
                                       255, 255, 255, 128, 0, 0, 0, 255, 128, 128, 128, 255};

TEST_F(TextureFromFile, EveryStbKindKeepsItsSizeAndColours) {
    struct Case {
        ImageKind kind;
        int channels;
        Format format;
        int tolerance;
    };
    // JPEG is lossy, and in a picture this small neighbouring colours bleed into each other, hence
    // its wide tolerance. The other kinds must give back the exact bytes.
    const Case cases[] = {
        {ImageKind::Png, 4, Format::A8R8G8B8, 0},
        {ImageKind::Tga, 4, Format::A8R8G8B8, 0},
        {ImageKind::Bmp, 3, Format::X8R8G8B8, 0},
        {ImageKind::Jpeg, 3, Format::X8R8G8B8, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        std::vector<uint8_t> pixels;
        // Takes the first three or four bytes of every four, so alpha is dropped for the kinds
        // without it. The end is reached by moving a pointer, because indexing with i + 4 at the
        // last pixel would go one past the vector, 24 of 24.
        for (size_t i = 0; i < kPicture.size(); i += 4) pixels.insert(pixels.end(), &kPicture[i], &kPicture[i] + c.channels);
        ASSERT_EQ(Load(testsupport::EncodeImage(c.kind, 3, 2, c.channels, pixels)), os::S_OK);
        EXPECT_EQ(Level(0).format, c.format);
        EXPECT_EQ(Level(0).width, 3u);
        EXPECT_EQ(Level(0).height, 2u);
        EXPECT_EQ(Level(0).pool, gfx::Pool::Managed);
        for (uint32_t i = 0; i < 6; ++i) {
            const uint32_t pixel = PixelAt(m_texture, 0, i % 3, i / 3);
            const uint8_t* expected = &kPicture[i * 4];
            EXPECT_NEAR(static_cast<int>(pixel >> 16 & 0xFF), expected[0], c.tolerance) << i;
            EXPECT_NEAR(static_cast<int>(pixel >> 8 & 0xFF), expected[1], c.tolerance) << i;
            EXPECT_NEAR(static_cast<int>(pixel & 0xFF), expected[2], c.tolerance) << i;
            // A kind without alpha must read as opaque even for the fourth pixel, whose alpha in
            // the picture is 128.
            EXPECT_EQ(pixel >> 24, c.channels == 4 ? expected[3] : 255u) << i;
        }
    }
}

// Red, green over blue, white: which corner is which shows the picture's way up.
constexpr float kCorners[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};

std::vector<uint8_t> CornerBytes(int channels) {
    std::vector<uint8_t> bytes;
    for (const auto& rgb : kCorners) {
        if (channels == 1) {
            // Gives each corner its own grey, so that a flipped or mirrored picture cannot pass:
            // red 42, green 85, blue 127 and white 255, with halves cut off by the cast.
            bytes.push_back(static_cast<uint8_t>(85 * (rgb[0] + 2 * rgb[1] + 3 * rgb[2]) / 2));
            continue;
        }
        for (float c : rgb) bytes.push_back(static_cast<uint8_t>(c * 255));
    }
    return bytes;
}

// In HDR the colours stand for light up to twice as bright as white.
std::vector<float> CornerFloats(int channels, float brightness) {
    std::vector<float> values;
    for (const auto& rgb : kCorners) {
        if (channels == 1) {
            // The same weighting as in CornerBytes, scaled so that white equals the brightness. At
            // 2.0 the corners are about 0.33, 0.67, 1.0 and 2.0, all different and the last one
            // beyond white.
            values.push_back(brightness * (rgb[0] + 2 * rgb[1] + 3 * rgb[2]) / 6);
            continue;
        }
        for (float c : rgb) values.push_back(brightness * c);
    }
    return values;
}

// The four channels (r, g, b, a) at (x, y) of a level of four 16-bit floats.
std::array<float, 4> HalfPixelAt(gfx::Texture* texture, uint32_t level, uint32_t x, uint32_t y) {
    gfx::LockedRect locked;
    std::array<float, 4> out{};
    // Four zeros come back when the lock fails. The tests that call this also expect an alpha of
    // 1, so they cannot pass on them.
    if (os::Failed(texture->LockRect(level, &locked, gfx::kLockReadOnly))) return out;
    for (uint32_t c = 0; c < 4; ++c) {
        uint16_t half = 0;
        // A pixel takes 8 bytes and a channel 2, which gives the x * 8 and c * 2 steps within a
        // row.
        std::memcpy(&half, static_cast<const uint8_t*>(locked.bits) + y * locked.pitch + x * 8 + c * 2, 2);
        out[c] = gfx::HalfToFloat(half);
    }
    texture->UnlockRect(level);
    return out;
}

TEST_F(TextureFromFile, PgmAndPpmPicturesOfEitherSampleSizeDecodeTheRightWayUpWithTheirColours) {
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        bool grey;
    };
    // The last argument, true, asks for 16-bit samples. The expected values are the same 8-bit
    // ones in both cases, so the wider samples must come down to exactly those bytes.
    const Case cases[] = {
        {"PPM", testsupport::EncodePnm(2, 2, 3, CornerBytes(3)), false},
        {"PGM", testsupport::EncodePnm(2, 2, 1, CornerBytes(1)), true},
        {"PPM of 16-bit samples", testsupport::EncodePnm(2, 2, 3, CornerBytes(3), true), false},
        {"PGM of 16-bit samples", testsupport::EncodePnm(2, 2, 1, CornerBytes(1), true), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Load(c.file), os::S_OK);
        EXPECT_EQ(Level(0).format, Format::X8R8G8B8);
        const std::vector<uint8_t> expected = CornerBytes(c.grey ? 1 : 3);
        for (uint32_t i = 0; i < 4; ++i) {
            const uint32_t pixel = PixelAt(m_texture, 0, i % 2, i / 2);
            const uint32_t r = c.grey ? expected[i] : expected[i * 3];
            const uint32_t g = c.grey ? expected[i] : expected[i * 3 + 1];
            const uint32_t b = c.grey ? expected[i] : expected[i * 3 + 2];
            // A grey sample has to appear in all three channels with opaque alpha: the second PGM
            // pixel, 85, becomes 0xFF555555.
            EXPECT_EQ(pixel, 0xFF000000 | r << 16 | g << 8 | b) << i;
        }
    }
}

TEST_F(TextureFromFile, FloatingPointPicturesKeepTheirRangeAndComeTheRightWayUp) {
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        int channels;
    };
    // The corners reach 2.0, so a loader that cut values at white would fail. PFM keeps its rows
    // from the bottom up and allows either byte order, and both orders must give the same picture.
    const Case cases[] = {
        {"HDR", testsupport::EncodeHdr(2, 2, CornerFloats(3, 2.0f)), 3},
        {"PFM little-endian", testsupport::EncodePfm(2, 2, 3, CornerFloats(3, 2.0f), true), 3},
        {"PFM big-endian", testsupport::EncodePfm(2, 2, 3, CornerFloats(3, 2.0f), false), 3},
        {"grey PFM", testsupport::EncodePfm(2, 2, 1, CornerFloats(1, 2.0f), true), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Load(c.file), os::S_OK);
        EXPECT_EQ(Level(0).format, Format::A16B16G16R16F);
        EXPECT_EQ(Level(0).width, 2u);
        const std::vector<float> expected = CornerFloats(c.channels, 2.0f);
        for (uint32_t i = 0; i < 4; ++i) {
            const std::array<float, 4> pixel = HalfPixelAt(m_texture, 0, i % 2, i / 2);
            for (int channel = 0; channel < 3; ++channel) {
                // A grey file has one value for each pixel, which is compared with red, green and
                // blue alike.
                const float value = expected[i * c.channels + (c.channels == 3 ? channel : 0)];
                // The tolerance is relative, leaving room for the short mantissas of the file and
                // of the half float. At 2.0 it allows about 0.008; at 0 it allows nothing, so a
                // dark channel must be exactly 0.
                EXPECT_NEAR(pixel[channel], value, value / 256) << i << ", " << channel;
            }
            EXPECT_EQ(pixel[3], 1.0f) << i;
        }
    }
}

TEST_F(TextureFromFile, AFloatingPointPictureConvertsAndMakesItsLevelsWithinWhite) {
    const std::vector<uint8_t> pfm = testsupport::EncodePfm(2, 2, 3, CornerFloats(3, 2.0f), true);
    ASSERT_EQ(Load(pfm, 1, Format::A8R8G8B8), os::S_OK);
    // The red corner is 2.0 in the file and is cut to 255 when converted to 8 bits, not wrapped or
    // scaled down.
    EXPECT_EQ(PixelAt(m_texture, 0, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(m_texture, 0, 1, 1), 0xFFFFFFFFu);
    ASSERT_EQ(Load(pfm, 2), os::S_OK);
    ASSERT_EQ(Level(1).format, Format::A16B16G16R16F);
    // Each channel is 2.0 in two corners and 0 in the other two, which would average to 1.0. The
    // expected 0.5 shows that values are limited to 1.0 before averaging: (1 + 0 + 0 + 1) / 4.
    const std::array<float, 4> average = HalfPixelAt(m_texture, 1, 0, 0);
    EXPECT_NEAR(average[0], 0.5f, 0.01f);
    EXPECT_NEAR(average[1], 0.5f, 0.01f);
    EXPECT_NEAR(average[2], 0.5f, 0.01f);
    EXPECT_EQ(average[3], 1.0f);
}

TEST_F(TextureFromFile, ADibFileIsABitmap) {
    testsupport::TempFolder folder;
    const std::vector<uint8_t> bmp = testsupport::EncodeImage(ImageKind::Bmp, 2, 2, 3, CornerBytes(3));
    folder.Write("picture.dib", std::string(bmp.begin(), bmp.end()));
    // Calls the path version directly, since Load only takes bytes. m_texture is still null at
    // this point, so nothing is overwritten, and TearDown releases what is stored.
    ASSERT_EQ(gfx::CreateTextureFromFileEx(m_device, folder.Wide(u"picture.dib"), gfx::kDefaultNonPow2,
                                           gfx::kDefaultNonPow2, 1, 0, Format::Unknown, gfx::Pool::Managed, &m_texture),
              os::S_OK);
    EXPECT_EQ(PixelAt(m_texture, 0, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(m_texture, 0, 1, 0), 0xFF00FF00u);
    // Blue belongs to the second row, which proves that the rows come out top first.
    EXPECT_EQ(PixelAt(m_texture, 0, 0, 1), 0xFF0000FFu);
}

TEST_F(TextureFromFile, MissingLevelsAreBoxFiltered) {
    const std::vector<uint8_t> pixels = {255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255};
    ASSERT_EQ(Load(testsupport::EncodeImage(ImageKind::Png, 2, 2, 4, pixels), 4), os::S_OK);
    ASSERT_EQ(m_texture->GetLevelCount(), 2u) << "no more levels than the chain has";
    EXPECT_EQ(Level(1).width, 1u);
    // The four pixels are red, blue, black and white. Red and blue each average 510 / 4 = 127.5,
    // rounded to 0x80, and green 255 / 4 = 63.75, rounded to 0x40.
    EXPECT_EQ(PixelAt(m_texture, 1, 0, 0), 0xFF804080u);
}

TEST_F(TextureFromFile, DdsLevelsComeFromTheFileAndTheRestAreMade) {
    // 4 x 4 A8R8G8B8 with a stored second level of one colour; the third is made from it.
    std::vector<uint8_t> top(64, 0x10);
    // Four pixels stored as B, G, R, A, so each reads back as 0x10203040. The top level holds 0x10
    // in every byte and cannot be mistaken for it.
    const std::vector<uint8_t> second = {0x40, 0x30, 0x20, 0x10, 0x40, 0x30, 0x20, 0x10,
                                         0x40, 0x30, 0x20, 0x10, 0x40, 0x30, 0x20, 0x10};
    const std::vector<uint8_t> file = DdsWriter(4, 4)
                                          .Masks(32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000)
                                          .Levels(2)
                                          .Surface(top)
                                          .Surface(second)
                                          .Bytes();
    // kDefault asks for the whole chain, 4, 2 and 1 pixels wide, one level more than the file
    // stores.
    ASSERT_EQ(Load(file, gfx::kDefault), os::S_OK);
    ASSERT_EQ(m_texture->GetLevelCount(), 3u);
    EXPECT_EQ(PixelAt(m_texture, 1, 1, 1), 0x10203040u);
    // Averaging equal pixels leaves them unchanged, so this value shows that the third level was
    // made from the stored second one and not from the top, which would give 0x10101010.
    EXPECT_EQ(PixelAt(m_texture, 2, 0, 0), 0x10203040u);
    // kFromFile stops at the levels the file has, and nothing is made.
    ASSERT_EQ(Load(file, gfx::kFromFile), os::S_OK);
    EXPECT_EQ(m_texture->GetLevelCount(), 2u);
}

TEST_F(TextureFromFile, CompressedFilesKeepTheirBlocksAndTheirLevels) {
    const std::vector<uint8_t> blocks = {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0x00, 0x00, 0x00};
    const std::vector<uint8_t> file = DdsWriter(4, 4).FourCC("DXT1").Surface(blocks).Bytes();
    ASSERT_EQ(Load(file, 4), os::S_OK);
    EXPECT_EQ(Level(0).format, Format::DXT1);
    EXPECT_EQ(m_texture->GetLevelCount(), 1u) << "compressed levels are not made";
    gfx::LockedRect locked;
    ASSERT_EQ(m_texture->LockRect(0, &locked, 0), os::S_OK);
    // The pitch of a compressed level counts a row of blocks: one block of 8 bytes covers all 4
    // pixels of the width.
    EXPECT_EQ(locked.pitch, 8);
    EXPECT_EQ(std::vector<uint8_t>(static_cast<uint8_t*>(locked.bits), static_cast<uint8_t*>(locked.bits) + 8), blocks);
    m_texture->UnlockRect(0);

    ASSERT_EQ(Load(file, 1, Format::A8R8G8B8), os::S_OK) << "decompressed on request";
    // Pixel 1 has index 1 in the block, the second colour 0x001F, which is pure blue.
    EXPECT_EQ(PixelAt(m_texture, 0, 1, 0), 0xFF0000FFu);
    EXPECT_EQ(Load(testsupport::EncodeImage(ImageKind::Png, 4, 4, 3, std::vector<uint8_t>(48)), 1, Format::DXT5),
              os::D3DERR_INVALIDCALL)
        << "nothing compresses";
}

TEST_F(TextureFromFile, AFormatAskedForIsConvertedTo) {
    const std::vector<uint8_t> png = testsupport::EncodeImage(ImageKind::Png, 3, 2, 4, kPicture);
    ASSERT_EQ(Load(png, 1, Format::R5G6B5), os::S_OK);
    EXPECT_EQ(Level(0).format, Format::R5G6B5);
    gfx::LockedRect locked;
    ASSERT_EQ(m_texture->LockRect(0, &locked, 0), os::S_OK);
    const auto* bits = static_cast<const uint8_t*>(locked.bits);
    // Full red fills the top five bits: 31 << 11 = 0xF800.
    EXPECT_EQ(bits[0] | bits[1] << 8, 0xF800) << "red";
    // Offset 4 is the third pixel at two bytes each. Grey 128 becomes 16, 32 and 16 in 5, 6 and 5
    // bits: 0x8000 + 0x0400 + 0x0010 = 0x8410.
    EXPECT_EQ(bits[locked.pitch + 4] | bits[locked.pitch + 5] << 8, 0x8410) << "grey on the second row";
    m_texture->UnlockRect(0);
}

TEST_F(TextureFromFile, RequestsItCannotMeetAreRefused) {
    const std::vector<uint8_t> png = testsupport::EncodeImage(ImageKind::Png, 3, 2, 4, kPicture);
    // Two kinds of refusal are kept apart: a request that cannot be met gives D3DERR_INVALIDCALL,
    // while bytes that do not read as a picture give D3DXERR_INVALIDDATA.
    EXPECT_EQ(Load(png, 1, Format::Unknown, 4), os::D3DERR_INVALIDCALL) << "no resampling";
    EXPECT_EQ(Load(png, 1, Format::Unknown, 3), os::S_OK) << "the file's own width";
    EXPECT_EQ(Load(png, 1, Format::D24S8), os::D3DERR_INVALIDCALL);
    EXPECT_EQ(Load(png, 1, Format::Unknown, gfx::kDefaultNonPow2, gfx::Pool::Default), os::D3DERR_INVALIDCALL)
        << "default-pool memory cannot be filled";
    EXPECT_EQ(Load({'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}), os::D3DXERR_INVALIDDATA);
    std::vector<uint8_t> cut = png;
    cut.resize(cut.size() / 2);
    EXPECT_EQ(Load(cut), os::D3DXERR_INVALIDDATA);
    EXPECT_EQ(m_texture, nullptr);
}

TEST_F(TextureFromFile, AnImageLargerThanAnyTextureIsRefusedBeforeDecoding) {
    std::vector<uint8_t> png = testsupport::EncodeImage(ImageKind::Png, 1, 1, 4, std::vector<uint8_t>(4));
    // The IHDR width, big-endian at offset 16.
    png[16] = 0;
    png[17] = 0;
    png[18] = 0x40;
    png[19] = 0x00;
    EXPECT_EQ(Load(png), os::D3DXERR_INVALIDDATA);
}

// Built during static initialisation from kPicture, which works because kPicture is defined
// earlier in the same file and so is initialised first. Moving this above it would read an empty
// vector.
const std::vector<uint8_t> kSmallPng = testsupport::EncodeImage(ImageKind::Png, 3, 2, 4, kPicture);

// A one-pixel file of the kind whose header is made to claim 8192 x 8192 pixels.
std::vector<uint8_t> ClaimingHuge(ImageKind kind, bool uncompressedTga = false) {
    // Starts from a valid file and rewrites only the size fields, so the pixel data remains that
    // of one pixel. Each kind keeps its width and height at its own offsets and in its own byte
    // order.
    std::vector<uint8_t> file = testsupport::EncodeImage(kind, 1, 1, 4, std::vector<uint8_t>(4, 0x80));
    // 8192 is 0x2000, so the low byte is 0x00 and the high byte 0x20.
    const auto little16 = [&](size_t at) { file[at] = 0x00; file[at + 1] = 0x20; };
    const auto little32 = [&](size_t at) { little16(at); file[at + 2] = 0; file[at + 3] = 0; };
    const auto big32 = [&](size_t at) { file[at] = 0; file[at + 1] = 0; file[at + 2] = 0x20; file[at + 3] = 0; };
    switch (kind) {
        case ImageKind::Tga:
            little16(12);
            little16(14);
            if (uncompressedTga) file[2] = 2;
            break;
        case ImageKind::Bmp:
            little32(18);
            little32(22);
            break;
        case ImageKind::Png:
            big32(16);
            big32(20);
            break;
        case ImageKind::Jpeg: break;
    }
    return file;
}

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Takes the file by value, so shared constants such as kSmallPng stay whole. The count must not
// exceed the file's size, because the unsigned subtraction would wrap to a huge length.
std::vector<uint8_t> Cut(std::vector<uint8_t> file, size_t bytes) {
    file.resize(file.size() - bytes);
    return file;
}

TEST_F(TextureFromFile, AHeaderClaimingMorePixelsThanItsFileHoldsIsRefused) {
    // Several cases miss by the least amount: a 2 x 2 PGM needs 4 bytes and has 3, or 8 and has 7
    // with 16-bit samples. The PNG end chunk is 12 bytes long, so cutting 12 removes exactly that.
    // Others carry a complete raster, such as 48 bytes for 2 x 2 pixels of three floats, so that
    // only the header can be the reason for refusal.
    const struct {
        const char* name;
        std::vector<uint8_t> file;
    } cases[] = {
        {"uncompressed TGA", ClaimingHuge(ImageKind::Tga, true)},
        {"run-length TGA", ClaimingHuge(ImageKind::Tga)},
        {"BMP", ClaimingHuge(ImageKind::Bmp)},
        {"PNG", ClaimingHuge(ImageKind::Png)},
        {"PNG whose pixel chunk claims more than the file holds", testsupport::WithPngChunkLength(kSmallPng, "IDAT", 1308622869)},
        {"PNG whose end chunk claims more than the file holds", testsupport::WithPngChunkLength(kSmallPng, "IEND", 0x80000000)},
        {"PNG without its end chunk", Cut(kSmallPng, 12)},
        {"PPM", Bytes("P6\n8192 8192\n255\n" + std::string(12, 'x'))},
        {"PGM cut short", Bytes("P5 2 2 255\n" + std::string(3, 'x'))},
        {"PGM of 16-bit samples cut short", Bytes("P5\n# made by hand\n2 2\n65535\n" + std::string(7, 'x'))},
        {"HDR", Bytes("#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 8192 +X 8192\n" + std::string(64, '\x02'))},
        {"HDR run-length row with a dump of no pixels", Bytes("#?RADIANCE\n\n-Y 1 +X 8\n\x02\x02\x00\x08" + std::string(40, '\0'))},
        {"HDR run-length row cut short", Cut(testsupport::EncodeHdr(16, 2, std::vector<float>(16 * 2 * 3, 0.5f)), 1)},
        {"PFM cut short", Cut(testsupport::EncodePfm(2, 2, 3, CornerFloats(3, 1.0f), true), 1)},
        {"PFM without its raster", Bytes("PF\n2 2\n-1.0")},
        {"PFM of scale 0", Bytes("Pf\n1 1\n0\n" + std::string(4, '\0'))},
        {"PFM of no width", Bytes("Pf\n0 1\n-1\n" + std::string(4, '\0'))},
        {"PFM wider than any texture", Bytes("Pf\n8193 1\n-1\n" + std::string(8193 * 4, '\0'))},
        {"PFM of a size that does not read", Bytes("PF\n2x 2\n-1\n" + std::string(48, '\0'))},
        {"a kind this layer does not read", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Load(c.file), os::D3DXERR_INVALIDDATA);
        EXPECT_EQ(m_texture, nullptr);
    }
}

// The largest picture is a few megabytes of runs in a Radiance file, and stb_image would hand it
// out as four floats a pixel: four times the bytes of the largest texture.
TEST_F(TextureFromFile, AFileThatDecodesToMoreThanTheLargestTextureIsRefused) {
    const std::vector<uint8_t> largest = testsupport::EncodeSolidHdr(gfx::kMaxSurfaceSize, gfx::kMaxSurfaceSize, {128, 64, 32, 129});
    EXPECT_EQ(Load(largest), os::D3DXERR_INVALIDDATA);
    // The same writer and colour at a small size must load, so the refusal above comes from the
    // size and not from a malformed file.
    ASSERT_EQ(Load(testsupport::EncodeSolidHdr(16, 8, {128, 64, 32, 129})), os::S_OK) << "the writer's pictures read";
    EXPECT_EQ(Level(0).format, Format::A16B16G16R16F);
    EXPECT_EQ(Level(0).width, 16u);
}

TEST_F(TextureFromFile, RunLengthTgaFilesThatHoldTheirPixelsLoad) {
    // 128 pixels of one colour fit one run packet: the least such a file can be.
    const std::vector<uint8_t> tga = testsupport::EncodeImage(ImageKind::Tga, 128, 1, 4, testsupport::SolidPixels(128, 1, {9, 8, 7, 255}));
    // One count byte and four colour bytes stand for 512 bytes of pixels here. A size check that
    // asked for even one byte a pixel would wrongly refuse this file.
    ASSERT_EQ(Load(tga), os::S_OK);
    EXPECT_EQ(Level(0).width, 128u);
}

TEST_F(TextureFromFile, FilesAreFoundByTheirWindowsPath) {
    testsupport::TempFolder folder;
    const std::vector<uint8_t> png = testsupport::EncodeImage(ImageKind::Png, 3, 2, 4, kPicture);
    folder.Write("Textures/Ship.png", std::string(png.begin(), png.end()));
    // Both the letter case and the separator differ from the name written above, so the lookup
    // must fold them even where the file system tells them apart.
    ASSERT_EQ(gfx::CreateTextureFromFileEx(m_device, folder.Wide(u"textures\\SHIP.png"), gfx::kDefaultNonPow2,
                                           gfx::kDefaultNonPow2, 1, 0, Format::Unknown, gfx::Pool::Managed, &m_texture),
              os::S_OK);
    // A separate pointer, because m_texture still holds the ship texture that TearDown has to
    // release.
    gfx::Texture* missing = nullptr;
    EXPECT_EQ(gfx::CreateTextureFromFileEx(m_device, folder.Wide(u"textures\\none.png"), gfx::kDefaultNonPow2,
                                           gfx::kDefaultNonPow2, 1, 0, Format::Unknown, gfx::Pool::Managed, &missing),
              os::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(missing, nullptr);
}

TEST_F(TextureFromFile, CubeMapsComeFromCubeDdsFilesOnly) {
    DdsWriter writer = DdsWriter(2, 2).Masks(32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000).Cube();
    // Each face gets a value of its own, 0, 10, 20 and so on up to 50, so that faces stored in the
    // wrong order would show.
    for (uint8_t face = 0; face < 6; ++face) writer.Surface(std::vector<uint8_t>(16, static_cast<uint8_t>(face * 10)));
    gfx::CubeTexture* cube = nullptr;
    ASSERT_EQ(gfx::CreateCubeTextureFromFileInMemory(m_device, writer.Bytes(), &cube), os::S_OK);
    EXPECT_EQ(cube->GetLevelCount(), 2u) << "the whole chain";
    gfx::SurfaceDesc desc;
    cube->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.pool, gfx::Pool::Managed);
    gfx::LockedRect locked;
    ASSERT_EQ(cube->LockRect(gfx::CubeFace::NegativeZ, 1, &locked, 0), os::S_OK);
    // NegativeZ is the sixth face, filled with 5 * 10 = 50. Its second level is not in the file,
    // and averaging equal bytes keeps the 50.
    EXPECT_EQ(static_cast<const uint8_t*>(locked.bits)[0], 50);
    cube->UnlockRect(gfx::CubeFace::NegativeZ, 1);
    // The cube is not held by the fixture, so it must be released here or the destructor would
    // count it as alive.
    cube->Release();

    gfx::CubeTexture* flat = nullptr;
    EXPECT_EQ(gfx::CreateCubeTextureFromFileInMemory(m_device, testsupport::EncodeImage(ImageKind::Png, 2, 2, 4, std::vector<uint8_t>(16)), &flat),
              os::D3DXERR_INVALIDDATA);
    EXPECT_EQ(flat, nullptr);
}

}  // namespace
