/*
 * Exercises textures whose device object is made only on first use: a record is created by name
 * and size, pixel bytes are read into it through a sprite frame, and GetTexture or Lock then
 * brings the device texture into being. Until then the record shares ownership of the byte buffer,
 * so the shared_ptr use count shows whether it still holds the bytes, while the live resource
 * count shows whether a device texture exists.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "basics/data/binary_reader.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_manager.h"
#include "tests/engine/graphics/graphics_fixture.h"
#include "tests/support/binary_writer.h"

namespace {

constexpr int32_t kWidth = 4;
constexpr int32_t kHeight = 3;

// A whole texture's pixels, each first + its index, followed by the marker 0x7E57.
std::shared_ptr<const std::vector<uint8_t>> Pixels(uint32_t first, size_t pixels = kWidth * kHeight) {
    testsupport::BinaryWriter writer;
    for (size_t i = 0; i < pixels; ++i) writer.UInt32(first + static_cast<uint32_t>(i));
    writer.Int32(0x7E57);
    return std::make_shared<const std::vector<uint8_t>>(writer.Data());
}

class TextureFirstUse : public zovk::test::GraphicsFixture {
protected:
    // Gives back one reference per Create call, so a record handed out twice for one name is
    // released twice. This runs before the base tear-down because it goes through
    // g_pTextureManager.
    void TearDown() override {
        for (CTexture* texture : m_textures) g_pTextureManager->ReleaseTexture(texture);
        GraphicsFixture::TearDown();
    }

    CTexture* Create(const char16_t* name) {
        CTexture* texture = g_pTextureManager->CreateTextureOnFirstUse(name, kWidth, kHeight, 32);
        m_textures.push_back(texture);
        return texture;
    }

    // Reads the pixels into a frame of the texture covering the whole of it, the bytes kept alive
    // by their owner; the reader must stand at the marker after them.
    static bool Read(CTexture* texture, const std::shared_ptr<const std::vector<uint8_t>>& bytes,
                     int32_t left = 0) {
        CSpriteFrame frame;
        frame.SetTexture(texture);
        // With left = 1 the rectangle spans x 1 to 5 on a texture 4 wide, so it neither starts at
        // the edge nor fits inside.
        frame.SetSourceRect(left, left + kWidth, 0, kHeight);
        CBinaryReader reader(*bytes);
        const bool read = frame.ReadTextureData(reader, bytes);
        int32_t marker = 0;
        EXPECT_TRUE(reader.ReadInt32(marker));
        EXPECT_EQ(marker, 0x7E57) << "the reader stays in step";
        return read;
    }

    static uint32_t Texel(CTexture* texture, int32_t x, int32_t y) {
        uint8_t* bits = nullptr;
        int32_t pitch = 0;
        // 0xDEAD stands for a failed lock; it lies outside the pixel values used here, so a
        // failure cannot pass as a texel.
        if (!texture->Lock(bits, pitch)) return 0xDEADu;
        uint32_t value = 0;
        // Rows are pitch bytes apart, which may be more than the 16 bytes of four texels.
        std::memcpy(&value, bits + y * pitch + x * 4, 4);
        texture->Unlock();
        return value;
    }

    uint32_t LiveTextures() const { return Null().GetLiveResources().live; }

    std::vector<CTexture*> m_textures;
};

TEST_F(TextureFirstUse, TheDeviceTextureIsMadeWhenFirstAskedForWithThePixelsReadBefore) {
    const uint32_t before = LiveTextures();
    CTexture* texture = Create(u"thumbnail");
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->IsEmpty()) << "a record waiting to be made is not free";
    const auto bytes = Pixels(100);
    ASSERT_TRUE(Read(texture, bytes));
    EXPECT_EQ(LiveTextures(), before) << "nothing made while reading";
    EXPECT_GT(bytes.use_count(), 1) << "the texture keeps the file's bytes";

    ASSERT_NE(texture->GetTexture(), nullptr);
    EXPECT_EQ(LiveTextures(), before + 1);
    EXPECT_EQ(bytes.use_count(), 1) << "made, it lets the bytes go";
    EXPECT_EQ(texture->GetWidth(), uint32_t{kWidth});
    EXPECT_EQ(Texel(texture, 0, 0), 100u);
    EXPECT_EQ(Texel(texture, 3, 0), 103u);
    // Row 2, column 2 is pixel 2 * 4 + 2 = 10, hence 100 + 10.
    EXPECT_EQ(Texel(texture, 2, 2), 110u);
}

TEST_F(TextureFirstUse, ASecondReadOfOneNameWinsWhetherOrNotTheTextureWasMadeBetween) {
    CTexture* texture = Create(u"shared");
    EXPECT_EQ(Create(u"SHARED"), texture) << "shared by name, ignoring case";
    ASSERT_TRUE(Read(texture, Pixels(1)));
    ASSERT_TRUE(Read(texture, Pixels(50)));
    EXPECT_EQ(Texel(texture, 1, 0), 51u);
    // Kept in a variable so its use count can show that writing into a made texture leaves no hold
    // on the bytes.
    const auto third = Pixels(200);
    ASSERT_TRUE(Read(texture, third)) << "a made texture is locked and written";
    EXPECT_EQ(third.use_count(), 1);
    EXPECT_EQ(Texel(texture, 1, 0), 201u);
}

TEST_F(TextureFirstUse, PixelsThatDoNotCoverTheTextureAreWrittenByLockingAndShortOnesNotAtAll) {
    CTexture* offset = Create(u"offset");
    ASSERT_TRUE(Read(offset, Pixels(10), 1));
    EXPECT_EQ(Texel(offset, 0, 0), 0u) << "left of the rectangle stays clear";
    EXPECT_EQ(Texel(offset, 1, 0), 10u);

    CTexture* shortFile = Create(u"short");
    CSpriteFrame frame;
    frame.SetTexture(shortFile);
    frame.SetSourceRect(0, kWidth, 0, kHeight);
    // Five pixels and the marker are 24 bytes where the rectangle needs 48. The Read helper does
    // not fit here, since the failed read leaves the reader at the end with no marker to check.
    const auto bytes = Pixels(7, 5);
    CBinaryReader reader(*bytes);
    EXPECT_FALSE(frame.ReadTextureData(reader, bytes));
    EXPECT_EQ(reader.Remaining(), 0u);
    EXPECT_EQ(bytes.use_count(), 1);
    EXPECT_EQ(Texel(shortFile, 0, 0), 0u) << "made clear when first locked";
}

TEST_F(TextureFirstUse, AReleasedTextureNeverMadeLetsItsBytesGoAndItsRecordFree) {
    const uint32_t before = LiveTextures();
    CTexture* texture = Create(u"unused");
    const auto bytes = Pixels(1);
    ASSERT_TRUE(Read(texture, bytes));
    // Keeps TearDown from releasing the record again after the explicit release below.
    m_textures.clear();
    g_pTextureManager->ReleaseTexture(texture);
    EXPECT_TRUE(texture->IsEmpty());
    EXPECT_EQ(bytes.use_count(), 1);
    EXPECT_EQ(LiveTextures(), before);
}

}  // namespace
