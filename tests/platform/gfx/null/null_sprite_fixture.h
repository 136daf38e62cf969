/*
 * Supplies sprite tests with a cleared target, owned textures and pixel reads, so that a test can
 * draw and compare in a few lines. SetUp creates the sprite batch and clears the back buffer to
 * zero, the value that CoveredRow treats as untouched. Textures from MakeTexture stay in a list
 * that owns them until TearDown, which then expects no live resources. Pixel reads whatever target
 * is bound at slot 0, so a test that changes the target also changes what the read helpers see.
 */
#pragma once
// A null device with a 16 x 8 A8R8G8B8 back buffer, a sprite batch of its own and helpers to
// make textures of known texels and read the back buffer's pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/gfx/null/null_device.h"
#include "platform/gfx/null/null_sprite.h"

namespace zovk::test {

class NullSpriteFixture : public ::testing::Test {
protected:
    static constexpr uint32_t kWidth = 16;
    static constexpr uint32_t kHeight = 8;

    // Parameters is static, so it can be called here before the fixture's members exist.
    NullSpriteFixture() : m_device(gfx::Caps{}, Parameters()) {}

    void SetUp() override {
        gfx::Sprite* sprite = nullptr;
        ASSERT_EQ(m_device.CreateSprite(&sprite), os::S_OK);
        // The tests need GetLastBatch, so the interface pointer is cast to the null type; a sprite
        // of another type would fail the assertion below.
        m_sprite = dynamic_cast<gfx::NullSprite*>(sprite);
        ASSERT_NE(m_sprite, nullptr);
        m_device.Clear(gfx::kClearTarget, 0, 1.0f, 0);
    }

    void TearDown() override {
        gfx::ReleaseAndClear(m_sprite);
        // Taken by reference so that the pointers in the list itself are cleared, not copies of
        // them.
        for (gfx::Texture*& texture : m_textures) gfx::ReleaseAndClear(texture);
        EXPECT_EQ(m_device.GetLiveResources().live, 0u);
    }

    static gfx::PresentParameters Parameters() {
        gfx::PresentParameters parameters;
        parameters.backBufferWidth = kWidth;
        parameters.backBufferHeight = kHeight;
        parameters.backBufferFormat = gfx::Format::A8R8G8B8;
        return parameters;
    }

    // A managed A8R8G8B8 texture whose texel (x, y) is texel(x, y).
    template <typename Texel>
    gfx::Texture* MakeTexture(uint32_t width, uint32_t height, Texel texel) {
        gfx::Texture* texture = nullptr;
        EXPECT_EQ(m_device.CreateTexture(width, height, 1, 0, gfx::Format::A8R8G8B8, gfx::Pool::Managed, &texture),
                  os::S_OK);
        gfx::LockedRect locked;
        texture->LockRect(0, &locked, 0);
        for (uint32_t y = 0; y < height; ++y) {
            for (uint32_t x = 0; x < width; ++x) {
                const uint32_t value = texel(x, y);
                // Rows are found through the pitch, which may be larger than width * 4; the texel
                // value is copied as four bytes.
                std::memcpy(static_cast<uint8_t*>(locked.bits) + y * locked.pitch + x * 4, &value, 4);
            }
        }
        texture->UnlockRect(0);
        // The list takes over the reference from CreateTexture, so tests must not release the
        // returned texture.
        m_textures.push_back(texture);
        return texture;
    }

    gfx::Texture* SolidTexture(uint32_t width, uint32_t height, uint32_t argb) {
        return MakeTexture(width, height, [argb](uint32_t, uint32_t) { return argb; });
    }

    // Coordinates are not checked and must lie within the bound target. Asking for the row also
    // carries out any fills still waiting, so a test on pending fills has to look at them before
    // calling this.
    uint32_t Pixel(uint32_t x, uint32_t y) {
        gfx::Surface* surface = nullptr;
        m_device.GetRenderTarget(0, &surface);
        uint32_t value = 0;
        std::memcpy(&value, dynamic_cast<gfx::NullSurface*>(surface)->Pixels().Row(y) + x * 4, 4);
        surface->Release();
        return value;
    }

    // The pixels of one row as 0 (untouched) or 1 (anything drawn).
    std::vector<int> CoveredRow(uint32_t y) {
        // A sprite pixel whose colour and alpha are all zero would pass as untouched, so tests
        // draw with other values.
        std::vector<int> row;
        for (uint32_t x = 0; x < kWidth; ++x) row.push_back(Pixel(x, y) != 0 ? 1 : 0);
        return row;
    }

    // Draws one texture in a batch of its own inside a scene.
    void DrawOnce(gfx::Texture* texture, const gfx::Vec3& position, uint32_t flags = 0, uint32_t colour = 0xFFFFFFFF,
                  const gfx::Rect* source = nullptr, const gfx::Vec3* centre = nullptr) {
        // Call this with no scene and no batch open, since both are begun here. The sprite's
        // transform is not touched, so one set earlier still applies. A failed assertion returns
        // from this helper, not from the calling test.
        ASSERT_EQ(m_device.BeginScene(), os::S_OK);
        ASSERT_EQ(m_sprite->Begin(flags), os::S_OK);
        ASSERT_EQ(m_sprite->Draw(texture, source, centre, &position, colour), os::S_OK);
        ASSERT_EQ(m_sprite->End(), os::S_OK);
        ASSERT_EQ(m_device.EndScene(), os::S_OK);
    }

    gfx::NullDevice m_device;
    gfx::NullSprite* m_sprite = nullptr;
    std::vector<gfx::Texture*> m_textures;
};

}  // namespace zovk::test
