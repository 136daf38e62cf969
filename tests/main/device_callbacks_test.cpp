/*
 * Runs the program's device callbacks through the framework's real creation, reset and shutdown,
 * and checks what they leave in the globals and logs. The fixture registers the destroy callback
 * for its tests; each test adds the callbacks it needs before it calls CreateDevice, as creation
 * is what invokes them. The error log and the GUI manager are reached through global pointers, so
 * a null pointer is one of the tested states.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "basics/basics_globals.h"
#include "basics/error_log.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_manager.h"
#include "flow/base_game.h"
#include "flow/flow_globals.h"
#include "main/device_callbacks.h"
#include "platform/framework/callbacks.h"
#include "platform/framework/device_creation.h"
#include "tests/engine/gui/gui_probes.h"
#include "tests/flow/game_fixture.h"

namespace {

// The device's teardown deletes what its creation made.
class DeviceCallbacks : public zovk::test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        framework::SetCallbackDeviceDestroyed(OnDestroyDevice);
    }
};

TEST_F(DeviceCallbacks, EveryDeviceCreationRestartsTheErrorLog) {
    g_pBaseGame = new CBaseGame;
    framework::SetCallbackDeviceCreated(OnCreateDevice);
    const std::regex fresh(std::string("Game started: ") + zovk::test::kStampPattern + "\n");
    for (int creation = 0; creation < 3; ++creation) {
        // Dirties the log of the previous round: regex_match must cover the whole text, so a
        // leftover line would fail the check below. The first round has no log yet.
        if (g_pErrorLog) g_pErrorLog->LogError(u"Effect %s failed", u"water.fx");
        ASSERT_EQ(framework::CreateDevice(0, true, 64, 64, {}, {}), os::S_OK) << creation;
        ASSERT_NE(g_pErrorLog, nullptr) << creation;
        EXPECT_TRUE(std::regex_match(ErrorLog(), fresh)) << creation << ": " << ErrorLog();
    }
}

TEST_F(DeviceCallbacks, WithoutABaseGameTheDeviceIsStillMade) {
    framework::SetCallbackDeviceCreated(OnCreateDevice);
    EXPECT_EQ(framework::CreateDevice(0, true, 64, 64, {}, {}), os::S_OK);
    EXPECT_EQ(g_pErrorLog, nullptr);
}

TEST_F(DeviceCallbacks, TheGuiManagerFollowsEveryLossAndResetOfTheDevice) {
    guiprobe::Journal journal;
    CDXGUIManager manager;
    g_pDXGUIManager = &manager;
    auto* window = new guiprobe::Window(journal, "window", {100, 50});
    ASSERT_TRUE(manager.AddWindow(window));
    framework::SetCallbackDeviceCreated(OnCreateDevice);
    framework::SetCallbackDeviceReset(OnResetDevice);
    framework::SetCallbackDeviceLost(OnLostDevice);
    ASSERT_EQ(framework::CreateDevice(0, true, 1024, 768, {}, {}), os::S_OK);
    EXPECT_NE(SystemLog().find("OnResetDevice: Reset Sprites.\nOnResetDevice: Reset GUI Manager.\n"), std::string::npos)
        << SystemLog();
    // The position is unscaled at 1024x768. Halving both sides to 512x384 later scales (100, 50)
    // to (50, 25).
    EXPECT_EQ(window->GetScreenPosition().x, 100) << "the first reset learns the size";

    journal.lines.clear();
    OnLostDevice();
    gfx::SurfaceDesc smaller;
    smaller.width = 512;
    smaller.height = 384;
    ASSERT_EQ(OnResetDevice(*framework::GetDevice(), smaller), os::S_OK);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"window dropped", "window dropped"}));
    EXPECT_EQ(window->GetScreenPosition().x, 50);
    EXPECT_EQ(window->GetScreenPosition().y, 25);
    // The global points at a local, so the device goes while the manager still lives, and the
    // pointer is cleared before the local does.
    framework::Shutdown();
    g_pDXGUIManager = nullptr;
}

}  // namespace
