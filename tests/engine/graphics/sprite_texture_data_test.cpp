/*
 * Reads raw 32-bit pixels from a byte reader into the source rectangle of a frame's texture, then
 * locks the texture to see where they went. A marker after the pixels shows whether the reader
 * consumed exactly the rectangle's bytes, also when pixels fall outside the texture or there is no
 * texture to take them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "basics/data/binary_reader.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_manager.h"
#include "tests/engine/graphics/graphics_fixture.h"
#include "tests/support/binary_writer.h"

namespace {

// Pixel bytes numbered from 1, followed by the marker 0x7E57.
std::vector<uint8_t> Block(size_t pixels) {
    testsupport::BinaryWriter writer;
    for (size_t i = 0; i < pixels; ++i) writer.UInt32(static_cast<uint32_t>(i + 1));
    writer.Int32(0x7E57);
    return writer.Data();
}

class TextureData : public zovk::test::GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        m_texture = g_pTextureManager->CreateTexture(u"preview", 4, 3, false, 32);
        ASSERT_NE(m_texture, nullptr);
        m_frame.SetTexture(m_texture);
    }
    void TearDown() override {
        g_pTextureManager->ReleaseTexture(m_texture);
        GraphicsFixture::TearDown();
    }
    uint32_t Texel(int32_t x, int32_t y) {
        uint8_t* bits = nullptr;
        int32_t pitch = 0;
        m_texture->Lock(bits, pitch);
        uint32_t value = 0;
        // Rows lie pitch bytes apart, which may be more than 4 x 4 = 16, so the row offset must
        // use the pitch from the lock.
        std::memcpy(&value, bits + y * pitch + x * 4, 4);
        m_texture->Unlock();
        return value;
    }
    static void ExpectMarkerNext(CBinaryReader& reader) {
        int32_t marker = 0;
        EXPECT_TRUE(reader.ReadInt32(marker));
        EXPECT_EQ(marker, 0x7E57) << "the reader stays in step";
    }

    CTexture* m_texture = nullptr;
    CSpriteFrame m_frame;
};

TEST_F(TextureData, ThePixelsFillTheSourceRectangleRowByRow) {
    // The arguments are left, right, top and bottom, with right and bottom exclusive: 2 x 2 texels
    // from (1, 1).
    m_frame.SetSourceRect(1, 3, 1, 3);
    const std::vector<uint8_t> bytes = Block(4);
    CBinaryReader reader(bytes);
    ASSERT_TRUE(m_frame.ReadTextureData(reader));
    EXPECT_EQ(Texel(1, 1), 1u);
    EXPECT_EQ(Texel(2, 1), 2u);
    EXPECT_EQ(Texel(1, 2), 3u);
    EXPECT_EQ(Texel(2, 2), 4u);
    EXPECT_EQ(Texel(0, 1), 0u);
    ExpectMarkerNext(reader);
}

TEST_F(TextureData, ARectangleLargerThanTheTextureFillsWhatFitsAndReadsEverything) {
    m_frame.SetSourceRect(2, 8, 1, 5);  // 6 x 4 from (2, 1) over a 4 x 3 texture
    const std::vector<uint8_t> bytes = Block(24);
    CBinaryReader reader(bytes);
    ASSERT_TRUE(m_frame.ReadTextureData(reader));
    // Row 1 takes pixels 1 to 6, of which only those at x 2 and 3 fit, so row 2 begins with pixel
    // 7. Rows 3 and 4 lie below the texture and are read only to be passed over.
    EXPECT_EQ(Texel(2, 1), 1u);
    EXPECT_EQ(Texel(3, 1), 2u);
    EXPECT_EQ(Texel(2, 2), 7u);
    EXPECT_EQ(Texel(3, 2), 8u);
    ExpectMarkerNext(reader);
}

TEST_F(TextureData, WithoutATextureToLockTheBytesAreStillRead) {
    CSpriteFrame bare;
    bare.SetSourceRect(0, 2, 0, 1);
    const std::vector<uint8_t> bytes = Block(2);
    CBinaryReader reader(bytes);
    EXPECT_FALSE(bare.ReadTextureData(reader));
    EXPECT_EQ(SystemLog(), "Unable to lock Texture.");
    ExpectMarkerNext(reader);

    CTexture* narrow = g_pTextureManager->CreateTexture(u"narrow", 4, 4, false, 16);
    bare.SetTexture(narrow);
    CBinaryReader again(bytes);
    EXPECT_FALSE(bare.ReadTextureData(again)) << "16-bit texels cannot take 32-bit pixels";
    ExpectMarkerNext(again);
    g_pTextureManager->ReleaseTexture(narrow);
}

TEST_F(TextureData, AFileTooShortForThePixelsFailsAndEndsTheReading) {
    m_frame.SetSourceRect(0, 4, 0, 3);
    // The rectangle needs 12 pixels, 48 bytes; 5 pixels and the marker give 24. Nothing is
    // written, not even the pixels that are there.
    const std::vector<uint8_t> bytes = Block(5);
    CBinaryReader reader(bytes);
    EXPECT_FALSE(m_frame.ReadTextureData(reader));
    EXPECT_TRUE(reader.IsShort());
    EXPECT_EQ(Texel(0, 0), 0u);
    // Nearly 2^31 by 2^31 pixels of 4 bytes come to almost 2^64 bytes, a size that a signed 64-bit
    // number cannot hold.
    m_frame.SetSourceRect(0, 0x7FFFFFFF, 0, 0x7FFFFFFF);
    CBinaryReader huge(bytes);
    EXPECT_FALSE(m_frame.ReadTextureData(huge)) << "a rectangle of any size is checked before it is read";
}

}  // namespace
