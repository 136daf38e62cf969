/*
 * Checks the DDS reader by building small files in memory with DdsWriter and parsing them with
 * ReadDds. Each case sets up a header through chained calls, appends surface bytes and compares
 * the resulting ImageData with what went in. Most surfaces are filled with counting bytes, so a
 * byte's value tells which file offset it came from. Malformed files must give D3DXERR_INVALIDDATA
 * and leave the caller's image as it was.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

#include "platform/gfx/resources/format_layout.h"
#include "platform/gfx/texture/dds_file.h"
#include "tests/support/dds_writer.h"

namespace {

using gfx::Format;
using testsupport::DdsWriter;

// Values wrap after 255, so a byte equals its offset only within the first 256 bytes when start is
// 0.
std::vector<uint8_t> Counting(size_t size, uint8_t start = 0) {
    std::vector<uint8_t> bytes(size);
    std::iota(bytes.begin(), bytes.end(), start);
    return bytes;
}

TEST(DdsReader, EachFormatIsKnownByItsMasksOrItsCode) {
    struct Case {
        const char* name;
        DdsWriter writer;
        Format format;
    };
    // Masks takes the bits per pixel, then red, green, blue and alpha. Formats that differ only in
    // an X or an A have the same colour masks, so the alpha mask must decide between them.
    const Case cases[] = {
        {"A8R8G8B8", DdsWriter(2, 2).Masks(32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000), Format::A8R8G8B8},
        {"X8R8G8B8", DdsWriter(2, 2).Masks(32, 0xFF0000, 0xFF00, 0xFF, 0), Format::X8R8G8B8},
        {"A8B8G8R8", DdsWriter(2, 2).Masks(32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000), Format::A8B8G8R8},
        {"R8G8B8", DdsWriter(2, 2).Masks(24, 0xFF0000, 0xFF00, 0xFF, 0), Format::R8G8B8},
        {"R5G6B5", DdsWriter(2, 2).Masks(16, 0xF800, 0x07E0, 0x001F, 0), Format::R5G6B5},
        {"A1R5G5B5", DdsWriter(2, 2).Masks(16, 0x7C00, 0x03E0, 0x001F, 0x8000), Format::A1R5G5B5},
        {"X1R5G5B5", DdsWriter(2, 2).Masks(16, 0x7C00, 0x03E0, 0x001F, 0), Format::X1R5G5B5},
        {"A4R4G4B4", DdsWriter(2, 2).Masks(16, 0x0F00, 0x00F0, 0x000F, 0xF000), Format::A4R4G4B4},
        {"DXT1", DdsWriter(2, 2).FourCC("DXT1"), Format::DXT1},
        {"DXT3", DdsWriter(2, 2).FourCC("DXT3"), Format::DXT3},
        {"DXT5", DdsWriter(2, 2).FourCC("DXT5"), Format::DXT5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The table is const, so the surface is added to a copy.
        DdsWriter writer = c.writer;
        // A 2 x 2 surface takes 16 bytes at 32 bits and 12 at 24 bits, with no row padding. DXT1
        // still needs a whole 8-byte block.
        const std::vector<uint8_t> surface = Counting(gfx::PackedSurfaceBytes(c.format, 2, 2));
        writer.Surface(surface);
        gfx::ImageData image;
        ASSERT_EQ(gfx::ReadDds(writer.Bytes(), &image), os::S_OK);
        EXPECT_EQ(image.format, c.format);
        EXPECT_EQ(image.width, 2u);
        EXPECT_EQ(image.levels, 1u);
        EXPECT_FALSE(image.cube);
        EXPECT_EQ(image.Surface(0, 0), surface);
    }
}

TEST(DdsReader, LevelsAndFacesComeInFileOrder) {
    // 4 x 2 DXT1: levels of 1, 1 and 1 blocks; six faces.
    DdsWriter writer = DdsWriter(4, 4).FourCC("DXT1").Levels(3).Cube();
    // Levels of 4, 2 and 1 pixels each take one 8-byte block, so six faces of three levels make
    // 144 bytes. That stays below 256, and each value equals its offset.
    const std::vector<uint8_t> all = Counting(6 * 3 * 8);
    writer.Surface(all);
    gfx::ImageData image;
    ASSERT_EQ(gfx::ReadDds(writer.Bytes(), &image), os::S_OK);
    EXPECT_TRUE(image.cube);
    EXPECT_EQ(image.FaceCount(), 6u);
    EXPECT_EQ(image.levels, 3u);
    EXPECT_EQ(image.Surface(0, 0).front(), 0);
    EXPECT_EQ(image.Surface(0, 2).front(), 16);
    // Each face stores all its levels before the next face begins. Face 5, level 1 is therefore
    // block 16 and starts at byte 128.
    EXPECT_EQ(image.Surface(5, 1).front(), (5 * 3 + 1) * 8);
}

TEST(DdsReader, AFileWithMoreThanItsSurfacesKeepsWhatTheyNeed) {
    DdsWriter writer = DdsWriter(3, 1).Masks(16, 0xF800, 0x07E0, 0x001F, 0).Levels(2);
    // At 2 bytes a pixel, 3 x 1 takes 6 bytes and the 1 x 1 level takes 2; the other 5 are surplus
    // and must not end up in either surface.
    writer.Surface(Counting(6 + 2 + 5));
    gfx::ImageData image;
    ASSERT_EQ(gfx::ReadDds(writer.Bytes(), &image), os::S_OK);
    EXPECT_EQ(image.Surface(0, 0).size(), 6u);
    EXPECT_EQ(image.Surface(0, 1), (std::vector<uint8_t>{6, 7}));
}

TEST(DdsReader, WhatItCannotReadWhollyIsRefused) {
    struct Case {
        const char* name;
        DdsWriter writer;
        size_t surfaceBytes;
    };
    // Where the header is at fault, the rows supply enough bytes for the header check to be what
    // refuses them. The short rows miss by little: 4 x 4 at 32 bits needs 64 bytes and gets 63,
    // and two DXT5 levels need 32 and get 16.
    const Case cases[] = {
        {"one byte short", DdsWriter(4, 4).Masks(32, 0xFF0000, 0xFF00, 0xFF, 0), 63},
        {"second level missing", DdsWriter(4, 4).FourCC("DXT5").Levels(2), 16},
        {"a face missing", DdsWriter(4, 4).FourCC("DXT1").Cube(), 5 * 8},
        {"more levels than the size has", DdsWriter(4, 4).FourCC("DXT1").Levels(4), 1000},
        {"wider than any texture", DdsWriter(gfx::kMaxSurfaceSize + 1, 1).FourCC("DXT1"), 1 << 16},
        {"no width", DdsWriter(0, 4).FourCC("DXT1"), 64},
        {"a count of levels past any size", DdsWriter(4, 4).FourCC("DXT1").Levels(0xFFFFFFFF), 64},
        {"unknown code", DdsWriter(4, 4).FourCC("ATI2"), 64},
        {"the extended header", DdsWriter(4, 4).FourCC("DX10"), 1000},
        {"unknown masks", DdsWriter(4, 4).Masks(32, 0x3FF00000, 0xFFC00, 0x3FF, 0xC0000000), 64},
        {"partial cube", DdsWriter(4, 4).FourCC("DXT1").Caps2(0x200 | 0x400), 6 * 8},
        {"volume", DdsWriter(4, 4).FourCC("DXT1").Caps2(0x200000), 64},
        {"cube of unequal sides", DdsWriter(8, 4).FourCC("DXT1").Cube(), 6 * 16},
        {"wrong header size", DdsWriter(4, 4).FourCC("DXT1").HeaderSize(120), 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DdsWriter writer = c.writer;
        writer.Surface(std::vector<uint8_t>(c.surfaceBytes));
        gfx::ImageData image;
        // A marker value that no case uses as its width, so any write to the image before a
        // refusal shows up below.
        image.width = 77;
        EXPECT_EQ(gfx::ReadDds(writer.Bytes(), &image), os::D3DXERR_INVALIDDATA);
        EXPECT_EQ(image.width, 77u) << "nothing is handed out";
    }
}

TEST(DdsReader, OnlyBytesStartingWithTheMagicAndAWholeHeaderAreDds) {
    std::vector<uint8_t> bytes = DdsWriter(4, 4).FourCC("DXT1").Bytes();
    // No surface was added, so this test looks at the magic and the header only and does not
    // promise that ReadDds will succeed.
    EXPECT_TRUE(gfx::IsDdsFile(bytes));
    // The magic takes 4 bytes and the header 124, so 127 bytes is one short of the 128 needed.
    bytes.resize(127);
    EXPECT_FALSE(gfx::IsDdsFile(bytes));
    gfx::ImageData image;
    EXPECT_EQ(gfx::ReadDds(bytes, &image), os::D3DXERR_INVALIDDATA);
    // Long enough for a header, but the first four bytes are not the magic.
    EXPECT_FALSE(gfx::IsDdsFile(std::vector<uint8_t>(200, 'D')));
}

}  // namespace
