/*
 * Follows the graphics resources held in globals through one whole device life: made at creation,
 * usable after a reset, gone after shutdown. The fixture makes the texture manager and the GUI
 * text first and registers the four callbacks, which then do the work whenever the framework
 * creates, resets or destroys the device.
 */
#include <gtest/gtest.h>

#include "engine/graphics/font_cache.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/gui_text.h"
#include "engine/graphics/lines.h"
#include "engine/graphics/texture_manager.h"
#include "main/device_callbacks.h"
#include "platform/framework/callbacks.h"
#include "platform/framework/device_creation.h"
#include "platform/framework/device_lifecycle.h"
#include "platform/gfx/device/device.h"
#include "platform/gfx/draw2d/font.h"
#include "tests/flow/game_fixture.h"

namespace {

// The fonts, the shared sprite, the line stores and the GUI text's glyphs follow the device.
class DeviceGraphicsResources : public zovk::test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Both objects are in place before any device is made, so that the callbacks find them.
        g_pTextureManager = new CTextureManager;
        g_pDXGUIText = new CDXGUIText;
        framework::SetCallbackDeviceCreated(OnCreateDevice);
        framework::SetCallbackDeviceReset(OnResetDevice);
        framework::SetCallbackDeviceLost(OnLostDevice);
        framework::SetCallbackDeviceDestroyed(OnDestroyDevice);
    }
    void TearDown() override {
        // Shutdown comes first because its callbacks still use the GUI text and the texture
        // manager deleted below.
        framework::Shutdown();
        delete g_pDXGUIText;
        delete g_pTextureManager;
        GameFixture::TearDown();
    }
};

TEST_F(DeviceGraphicsResources, AreMadeWithTheDeviceKeptThroughAResetAndGoWithIt) {
    ASSERT_EQ(framework::CreateDevice(0, true, 64, 64, {}, {}), os::S_OK);
    ASSERT_NE(g_pSharedSprite, nullptr);
    ASSERT_NE(GetCachedFont(1), nullptr);
    EXPECT_EQ(GetCachedFont(1)->GetDesc().weight, 700u);
    ASSERT_NE(GetLineSet(1)->lines3D, nullptr);
    ASSERT_NE(GetLineSet(1)->buffer2D.GetVertexBuffer(), nullptr);
    EXPECT_NE(g_pDXGUIText->NormalFrame.GetTexture(), nullptr);

    // The reset reuses the current parameters, so it changes nothing but the resources. It
    // succeeds only if the lost callback has released what lives in the default pool.
    const gfx::PresentParameters parameters = framework::GetDevice()->GetPresentParameters();
    ASSERT_EQ(framework::detail::ResetDevice(parameters), os::S_OK) << "nothing of the default pool stays through a loss";
    EXPECT_NE(GetLineSet(0)->buffer3D.GetVertexBuffer(), nullptr) << "made again";
    EXPECT_NE(GetCachedFont(1), nullptr);

    framework::Shutdown();
    EXPECT_EQ(g_pSharedSprite, nullptr);
    EXPECT_EQ(GetCachedFont(1), nullptr);
    EXPECT_EQ(GetLineSet(0)->lines2D, nullptr);
    EXPECT_EQ(GetLineSet(0)->buffer3D.GetVertexBuffer(), nullptr);
    // The GUI text object outlives the device and just gives up its glyph texture, so it can still
    // be asked here.
    EXPECT_EQ(g_pDXGUIText->NormalFrame.GetTexture(), nullptr);
}

}  // namespace
