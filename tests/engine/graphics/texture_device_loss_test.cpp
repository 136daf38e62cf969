/*
 * Plays a device loss and its recovery over textures and a render target. The loss callback
 * releases what sits in the default pool, the reset follows, and the tests then compare pointers,
 * texel bytes, reference counts and the number of resets. A texture loaded from a file and one
 * kept in system memory must come through with their contents; the render target and a wrapped
 * default-pool texture lose theirs.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/graphics/render_target.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_manager.h"
#include "platform/framework/callbacks.h"
#include "platform/framework/render_step.h"
#include "platform/framework/window.h"
#include "platform/gfx/resources/texture.h"
#include "tests/engine/graphics/graphics_fixture.h"

namespace {

// The device callbacks' part in a loss, as the entry point plays it.
class TextureDeviceLoss : public zovk::test::GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        WriteTexture("project", "Ship.png", Png(2, 2, {0, 255, 0, 255}));
        // Direct3D 9 refuses a reset while default-pool resources are alive, so both the render
        // target and the manager's textures must let go in this callback, before the device is
        // reset.
        framework::SetCallbackDeviceLost([this] {
            ReleaseRenderTarget(&m_target);
            if (g_pTextureManager) g_pTextureManager->OnLostDevice();
        });
        framework::SetCallbackDeviceReset([](gfx::Device&, const gfx::SurfaceDesc&) {
            if (g_pTextureManager) g_pTextureManager->OnResetDevice();
            return os::S_OK;
        });
    }
    void TearDown() override {
        m_target.Release();
        GraphicsFixture::TearDown();
    }

    // One frame finds the device lost, the next resets it.
    void LoseTheDevice() {
        Null().SimulateLoss();
        framework::Render3DEnvironment();
        framework::Render3DEnvironment();
    }

    static uint8_t ByteAt(CTexture* record, int index) {
        uint8_t* bits = nullptr;
        int32_t pitch = 0;
        // A failed lock gives 0, which cannot be mistaken for the nonzero bytes the tests look
        // for. The index counts bytes from the start of the first row.
        if (!record->Lock(bits, pitch)) return 0;
        const uint8_t byte = bits[index];
        record->Unlock();
        return byte;
    }

    CRenderTarget m_target;
};

TEST_F(TextureDeviceLoss, TheDeviceComesBackAndOnlyDefaultPoolTexturesWent) {
    CTexture* ship = g_pTextureManager->CreateFromFile(u"Ship.png", false, false);
    CTexture* snapshot = g_pTextureManager->CreateTexture(u"Snapshot", 4, 4, true, 32);
    ASSERT_NE(ship, nullptr);
    ASSERT_NE(snapshot, nullptr);
    uint8_t* bits = nullptr;
    int32_t pitch = 0;
    ASSERT_TRUE(snapshot->Lock(bits, pitch));
    // A value written by hand has no file to come back from, so finding it after the reset shows
    // that the memory itself survived.
    bits[0] = 77;
    snapshot->Unlock();
    ASSERT_TRUE(m_target.Begin(16, 16, true, false, 1, 1, 1, 1));
    m_target.End();
    gfx::Texture* shipTexture = ship->GetTexture();

    LoseTheDevice();
    EXPECT_EQ(Null().GetCounters().resets, 1u);
    EXPECT_EQ(Null().TestCooperativeLevel(), os::S_OK);
    EXPECT_NE(framework::GetWindow(), nullptr) << "a failed reset closes the window";
    EXPECT_EQ(ship->GetTexture(), shipTexture);
    // Byte 1 of a pixel stored as blue, green, red, alpha is the green one.
    EXPECT_EQ(ByteAt(ship, 1), 255) << "still green";
    EXPECT_NE(snapshot->GetTexture(), nullptr) << "system memory outlives the device";
    EXPECT_EQ(ByteAt(snapshot, 0), 77);
    EXPECT_EQ(m_target.GetTextureRecord(), nullptr);
    EXPECT_EQ(m_target.GetWidth(), 16);

    ASSERT_TRUE(m_target.Begin(16, 16, false, false, 0, 0, 0, 0)) << "made again at the next Begin";
    m_target.End();
    EXPECT_EQ(m_target.GetTextureRecord()->GetTextureId(), 5003);
    g_pTextureManager->ReleaseTexture(ship);
    g_pTextureManager->ReleaseTexture(snapshot);
}

TEST_F(TextureDeviceLoss, AWrappedTextureStillHeldIsDroppedAndItsRecordNotHandedOn) {
    gfx::Texture* texture = nullptr;
    ASSERT_EQ(Null().CreateTexture(8, 8, 1, gfx::kUsageDynamic, gfx::Format::A8R8G8B8, gfx::Pool::Default, &texture),
              os::S_OK);
    CTexture* wrapped = g_pTextureManager->CreateFromD3DTexture(texture);
    LoseTheDevice();
    EXPECT_EQ(Null().GetCounters().resets, 1u) << "nothing of the default pool was left";
    // The record loses its texture but keeps its one reference. Until that is released the record
    // must not be given to another texture, or its holder would suddenly find Ship.png behind its
    // pointer.
    EXPECT_EQ(wrapped->GetTexture(), nullptr);
    EXPECT_EQ(wrapped->GetRefCount(), 1);
    EXPECT_EQ(ErrorLog(), "") << "nothing was reloaded";
    CTexture* next = g_pTextureManager->CreateFromFile(u"Ship.png", false, false);
    EXPECT_NE(next, wrapped) << "its user still holds it";
    EXPECT_TRUE(g_pTextureManager->ReleaseTexture(wrapped));
    // Comparing the pointers shows that the released record itself is used again.
    EXPECT_EQ(g_pTextureManager->CreateTexture(u"Blank", 4, 4, false, 32), wrapped) << "free once released";
    g_pTextureManager->ReleaseTexture(next);
    g_pTextureManager->ReleaseTexture(wrapped);
}

}  // namespace
