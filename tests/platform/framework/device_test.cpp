/*
 * Follows a graphics device through creation, reset, loss and destruction, with the null device in
 * place of a real one. The fixture's callbacks append a word to m_events each time they run, so a
 * test can compare the exact order of calls, and m_createdResult and m_resetResult make a handler
 * fail on demand. Window changes reach the framework only when a test takes the messages and
 * dispatches them, usually through Pump. Options are set with CommandLine before Init, which reads
 * them.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/framework/callbacks.h"
#include "platform/framework/device_creation.h"
#include "platform/framework/main_loop_guards.h"
#include "platform/framework/messages.h"
#include "platform/framework/stats.h"
#include "platform/framework/virtual_keys.h"
#include "platform/framework/window.h"
#include "platform/gfx/null/null_device.h"
#include "platform/gfx/null/null_graphics_system.h"
#include "platform/os/message_box.h"
#include "tests/platform/framework/framework_fixture.h"

namespace {

using Events = std::vector<std::string>;

class FrameworkDevice : public zovk::test::FrameworkTest {
protected:
    void SetUp() override { RecordDeviceEvents(); }

    // The handlers read the result members when they are called, so a test may change those after
    // registration. A test that shuts the framework down can call this to register the handlers
    // again.
    void RecordDeviceEvents() {
        framework::SetCallbackDeviceCreated([this](gfx::Device&, const gfx::SurfaceDesc& backBuffer) {
            m_events.push_back("created " + Size(backBuffer));
            return m_createdResult;
        });
        framework::SetCallbackDeviceReset([this](gfx::Device&, const gfx::SurfaceDesc& backBuffer) {
            m_events.push_back("reset " + Size(backBuffer));
            return m_resetResult;
        });
        framework::SetCallbackDeviceLost([this] { m_events.push_back("lost"); });
        framework::SetCallbackDeviceDestroyed([this] { m_events.push_back("destroyed"); });
    }

    // The answer is fixed when the callback is made. A false refuses the device and ends the
    // creation.
    framework::IsDeviceAcceptableCallback Acceptable(bool answer) {
        return [this, answer](const gfx::Caps&, gfx::Format, gfx::Format, bool) {
            m_events.push_back("acceptable");
            return answer;
        };
    }

    // Leaves the settings as offered, and true lets the creation go on.
    framework::ModifyDeviceSettingsCallback Modify() {
        return [this](framework::DeviceSettings&, const gfx::Caps&) {
            m_events.push_back("modify");
            return true;
        };
    }

    os::Result Create(int width = 800, int height = 600) {
        return framework::CreateDevice(0, true, width, height, Acceptable(true), Modify());
    }

    static std::string Size(const gfx::SurfaceDesc& desc) {
        return std::to_string(desc.width) + "x" + std::to_string(desc.height);
    }

    // A device must exist. The cast throws if it is not the null one, which fails the test instead
    // of reading wrong counters.
    static gfx::NullDevice& Null() { return dynamic_cast<gfx::NullDevice&>(*framework::GetDevice()); }

    // Takes the window system's events in and dispatches every message.
    static void Pump() {
        // The messages are taken once, before the first is dispatched, so anything posted while
        // handling them waits for the next call.
        for (const framework::Message& message : TakeMessages()) framework::DispatchMessage(message);
    }

    Events m_events;
    os::Result m_createdResult = os::S_OK;
    os::Result m_resetResult = os::S_OK;
};

TEST_F(FrameworkDevice, CreationAsksThenCreatesThenResets) {
    framework::Init();
    ASSERT_EQ(framework::CreateWindow(u"Quillmoor"), os::S_OK);
    ASSERT_EQ(Create(), os::S_OK);
    // The order is the contract: acceptance comes before the settings can be changed, and the
    // reset handler also runs on a first creation, right after the created one.
    EXPECT_EQ(m_events, (Events{"acceptable", "modify", "created 800x600", "reset 800x600"}));
    EXPECT_TRUE(framework::HasDevice());
    EXPECT_TRUE(framework::WasDeviceCreationAttempted());
    EXPECT_FALSE(framework::IsInsideDeviceCallback());
    EXPECT_EQ(framework::GetClientSize().width, 800);
    EXPECT_EQ(framework::GetClientSize().height, 600);
    EXPECT_EQ(Size(framework::GetBackBufferSurfaceDesc()), "800x600");
}

TEST_F(FrameworkDevice, AcceptanceSeesTheAdapterAndCanCheckFormats) {
    framework::Init();
    gfx::Caps seen;
    gfx::Format adapterFormat = gfx::Format::Unknown;
    gfx::Format backBufferFormat = gfx::Format::Unknown;
    bool windowed = false;
    os::Result blending = os::E_FAIL;
    // The locals are captured by reference, which works because the callback is run before
    // CreateDevice returns. Asking the graphics system from inside it shows that formats can be
    // checked while no device exists yet.
    auto acceptable = [&](const gfx::Caps& caps, gfx::Format adapter, gfx::Format backBuffer, bool isWindowed) {
        seen = caps;
        adapterFormat = adapter;
        backBufferFormat = backBuffer;
        windowed = isWindowed;
        blending = framework::GetGraphicsSystem()->CheckDeviceFormat(caps.adapterOrdinal, caps.deviceType, adapter,
                                                                     gfx::kUsageQueryPostPixelShaderBlending,
                                                                     gfx::ResourceType::Texture, backBuffer);
        return true;
    };
    ASSERT_EQ(framework::CreateDevice(0, true, 800, 600, acceptable, {}), os::S_OK);
    EXPECT_EQ(seen.deviceType, gfx::DeviceType::Hal);
    EXPECT_EQ(seen.pixelShaderVersion, gfx::PixelShaderVersion(3, 0));
    EXPECT_EQ(adapterFormat, gfx::Format::X8R8G8B8);
    EXPECT_EQ(backBufferFormat, gfx::Format::X8R8G8B8);
    EXPECT_TRUE(windowed);
    EXPECT_EQ(blending, os::S_OK);
}

TEST_F(FrameworkDevice, ARefusedDeviceFailsTheCreation) {
    framework::Init();
    const os::Result result = framework::CreateDevice(0, true, 800, 600, Acceptable(false), Modify());
    EXPECT_TRUE(os::Failed(result));
    // A refusal stops everything after it, so the settings callback is not asked. The attempt is
    // still remembered although it gave no device.
    EXPECT_EQ(m_events, (Events{"acceptable"}));
    EXPECT_FALSE(framework::HasDevice());
    EXPECT_TRUE(framework::WasDeviceCreationAttempted());
}

TEST_F(FrameworkDevice, CancelledSettingsMakeNoDevice) {
    framework::Init();
    auto cancel = [](framework::DeviceSettings&, const gfx::Caps&) { return false; };
    // A false from the settings callback is reported as E_ABORT. The empty acceptance callback is
    // allowed and counts as consent.
    EXPECT_EQ(framework::CreateDevice(0, true, 800, 600, {}, cancel), os::E_ABORT);
    EXPECT_TRUE(m_events.empty());
    EXPECT_FALSE(framework::HasDevice());
}

TEST_F(FrameworkDevice, TheDeviceIsMadeWithTheModifiedSettings) {
    framework::Init();
    auto modify = [](framework::DeviceSettings& settings, const gfx::Caps&) {
        settings.behaviourFlags = gfx::kCreateMixedVertexProcessing;
        settings.presentParameters.presentationInterval = gfx::kPresentIntervalImmediate;
        return true;
    };
    ASSERT_EQ(framework::CreateDevice(0, true, 800, 600, {}, modify), os::S_OK);
    // The change must show both in the settings the framework keeps and in what the device itself
    // received.
    EXPECT_EQ(framework::GetDeviceSettings().behaviourFlags, gfx::kCreateMixedVertexProcessing);
    EXPECT_EQ(framework::GetDevice()->GetPresentParameters().presentationInterval, gfx::kPresentIntervalImmediate);
}

TEST_F(FrameworkDevice, VertexProcessingIsTheBestTheDeviceCanDo) {
    struct Case {
        const char* name;
        uint32_t devCaps;
        bool software, hardware, pure, mixed;
        const char* option;
        // An expected value of 0 means that the creation fails before the settings callback is
        // asked, so offered keeps its starting 0.
        uint32_t expected;
    };
    constexpr uint32_t tl = gfx::kDevCapsHardwareTransformAndLight;
    constexpr uint32_t pure = gfx::kDevCapsPureDevice;
    constexpr uint32_t hw = gfx::kCreateHardwareVertexProcessing;
    // Among the allowed kinds, pure hardware comes before hardware, then mixed, then software.
    // Without transform and light only software is left, even where mixed is allowed. A forcing
    // option sets aside what is allowed: forced hardware works with hardware disallowed and leaves
    // out the pure flag though the device has it. It cannot add an ability, so forced pure fails
    // on a device without it.
    const Case cases[] = {
        {"defaults", tl | pure, true, true, true, false, nullptr, hw | gfx::kCreatePureDevice},
        {"no pure device", tl, true, true, true, false, nullptr, hw},
        {"no transform and light", 0, true, true, true, true, nullptr, gfx::kCreateSoftwareVertexProcessing},
        {"software and mixed allowed", tl | pure, true, false, false, true, nullptr, gfx::kCreateMixedVertexProcessing},
        {"forced software", tl | pure, true, true, true, false, "-forceswvp", gfx::kCreateSoftwareVertexProcessing},
        {"forced hardware", tl | pure, false, false, false, true, "-forcehwvp", hw},
        {"forced pure, unable", tl, true, true, true, true, "-forcepurehwvp", 0},
        {"nothing allowed", tl, false, false, false, false, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round starts the framework afresh, because the options are taken in at Init and
        // would otherwise stay from the case before.
        framework::Shutdown();
        CommandLine(c.option != nullptr ? std::vector<const char*>{c.option} : std::vector<const char*>{});
        framework::Init();
        auto graphics = std::make_unique<gfx::NullGraphicsSystem>();
        gfx::Caps caps;
        graphics->GetDeviceCaps(0, gfx::DeviceType::Hal, &caps);
        // Only these capability bits differ between cases; the rest are the null system's own. The
        // changed system must be handed over before the device is created.
        caps.devCaps = c.devCaps;
        graphics->SetCaps(caps);
        framework::SetGraphicsSystem(std::move(graphics));
        framework::SetPossibleVertexProcessing(c.software, c.hardware, c.pure, c.mixed);
        uint32_t offered = 0;
        auto modify = [&offered](framework::DeviceSettings& settings, const gfx::Caps&) {
            // The flags are noted before anyone changes them, so this is the framework's own
            // choice.
            offered = settings.behaviourFlags;
            return true;
        };
        const os::Result result = framework::CreateDevice(0, true, 800, 600, {}, modify);
        EXPECT_EQ(os::Succeeded(result), c.expected != 0);
        EXPECT_EQ(offered, c.expected);
    }
}

TEST_F(FrameworkDevice, OptionsOverrideSizeAndVsync) {
    // Options may start with one or two dashes and take their value after a colon or an equals
    // sign. They win over the 800 by 600 passed in, and the vsync option also wins over the
    // interval that the settings callback sets.
    CommandLine({"-width:320", "--height=200", "-forcevsync:0"});
    framework::Init();
    auto modify = [](framework::DeviceSettings& settings, const gfx::Caps&) {
        settings.presentParameters.presentationInterval = gfx::kPresentIntervalDefault;
        return true;
    };
    ASSERT_EQ(framework::CreateDevice(0, true, 800, 600, {}, modify), os::S_OK);
    EXPECT_EQ(Size(framework::GetBackBufferSurfaceDesc()), "320x200");
    EXPECT_EQ(framework::GetDeviceSettings().presentParameters.presentationInterval, gfx::kPresentIntervalImmediate);
}

TEST_F(FrameworkDevice, AnAdapterThatDoesNotExistFails) {
    // The option replaces the adapter 0 that Create passes.
    CommandLine({"-adapter:3"});
    framework::Init();
    EXPECT_EQ(Create(), os::D3DERR_NOTAVAILABLE);
    EXPECT_FALSE(framework::HasDevice());
}

TEST_F(FrameworkDevice, NoSizeTakesTheWindowsSize) {
    framework::Init();
    ASSERT_EQ(framework::CreateWindow(u"Quillmoor"), os::S_OK);
    // No size is passed, so the back buffer follows the window, which is 640 by 480 when nothing
    // else was asked for.
    ASSERT_EQ(framework::CreateDefaultDevice(), os::S_OK);
    EXPECT_EQ(Size(framework::GetBackBufferSurfaceDesc()), "640x480");
}

TEST_F(FrameworkDevice, AFailedCreatedHandlerLeavesNothingToDestroy) {
    framework::Init();
    m_createdResult = os::E_OUTOFMEMORY;
    EXPECT_EQ(Create(), os::E_OUTOFMEMORY);
    EXPECT_EQ(m_events, (Events{"acceptable", "modify", "created 800x600"}));
    EXPECT_FALSE(framework::HasDevice());
    // The failed handler is owed no lost or destroyed call, neither at once nor at shutdown, so
    // the count stays at three.
    framework::Shutdown();
    EXPECT_EQ(m_events.size(), 3u);
}

TEST_F(FrameworkDevice, AFailedResetHandlerReleasesWhatWasMade) {
    framework::Init();
    m_resetResult = os::E_FAIL;
    EXPECT_EQ(Create(), os::E_FAIL);
    // Here the created handler had succeeded, so both release calls follow the failed reset, in
    // the same order as at shutdown.
    EXPECT_EQ(m_events, (Events{"acceptable", "modify", "created 800x600", "reset 800x600", "lost", "destroyed"}));
    EXPECT_FALSE(framework::HasDevice());
}

TEST_F(FrameworkDevice, ShutdownLosesThenDestroysAndReturnsTheExitCode) {
    framework::Init();
    ASSERT_EQ(Create(), os::S_OK);
    framework::SetExitCode(4);
    m_events.clear();
    EXPECT_EQ(framework::Shutdown(), 4);
    EXPECT_EQ(m_events, (Events{"lost", "destroyed"}));
    EXPECT_FALSE(framework::HasDevice());
    // Shutdown hands out the exit code and clears it, so a later start begins at 0.
    EXPECT_EQ(framework::GetExitCode(), 0);
}

TEST_F(FrameworkDevice, ASecondDeviceReplacesTheFirst) {
    framework::Init();
    ASSERT_EQ(Create(), os::S_OK);
    m_events.clear();
    ASSERT_EQ(Create(1024, 768), os::S_OK);
    // The old device is gone completely before the new one is even proposed, so handlers never
    // have two devices to keep apart.
    EXPECT_EQ(m_events, (Events{"lost", "destroyed", "acceptable", "modify", "created 1024x768", "reset 1024x768"}));
}

TEST_F(FrameworkDevice, ResizingTheWindowLosesAndResetsTheDevice) {
    framework::Init();
    ASSERT_EQ(Create(), os::S_OK);
    // Creating the device sizes the window and leaves messages behind. They are dispatched and the
    // events cleared first, so that what follows comes from the resize alone.
    Pump();
    m_events.clear();
    SDL_SetWindowSize(reinterpret_cast<SDL_Window*>(framework::GetWindow()), 1024, 700);
    Pump();
    EXPECT_EQ(m_events, (Events{"lost", "reset 1024x700"}));
    // Lost and reset without destroyed means that the device object is kept. Its counter stands at
    // 1 because the reset handler's call at creation was not a reset of the device.
    EXPECT_EQ(Null().GetCounters().resets, 1u);
    EXPECT_EQ(framework::GetDeviceSettings().presentParameters.backBufferWidth, 1024u);
}

TEST_F(FrameworkDevice, OnlyANewSizeResets) {
    framework::Init();
    ASSERT_EQ(Create(), os::S_OK);
    Pump();
    m_events.clear();
    const framework::WindowHandle window = framework::GetWindow();
    // The first message repeats the current size and the second reports a minimised window with a
    // size of zero. Neither may touch the device.
    framework::DispatchMessage({window, framework::WM_SIZE, framework::SIZE_RESTORED, framework::MakeLParam(800, 600)});
    framework::DispatchMessage({window, framework::WM_SIZE, framework::SIZE_MINIMIZED, 0});
    EXPECT_TRUE(m_events.empty());
    EXPECT_EQ(Null().GetCounters().resets, 0u);
}

TEST_F(FrameworkDevice, FullScreenTogglesBackToTheWindowedSize) {
    framework::Init();
    ASSERT_EQ(Create(), os::S_OK);
    Pump();
    m_events.clear();
    SDL_DisplayMode display;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &display), 0);
    const std::string displaySize = std::to_string(display.w) + "x" + std::to_string(display.h);

    ASSERT_EQ(framework::ToggleFullScreen(), os::S_OK);
    Pump();
    EXPECT_FALSE(framework::IsWindowed());
    EXPECT_FALSE(framework::GetDevice()->GetPresentParameters().windowed);
    ASSERT_EQ(framework::ToggleFullScreen(), os::S_OK);
    Pump();
    EXPECT_TRUE(framework::IsWindowed());
    // Full screen takes the size of the desktop, and going back restores the 800 by 600 the window
    // had before. Each switch is one lost and one reset.
    EXPECT_EQ(m_events, (Events{"lost", "reset " + displaySize, "lost", "reset 800x600"}));
    EXPECT_EQ(Size(framework::GetBackBufferSurfaceDesc()), "800x600");
    EXPECT_EQ(Null().GetCounters().resets, 2u);
}

TEST_F(FrameworkDevice, StartedFullScreenTheWindowKeepsItsFirstSize) {
    CommandLine({"-fullscreen"});
    framework::Init();
    ASSERT_EQ(framework::CreateWindow(u"Quillmoor"), os::S_OK);
    ASSERT_EQ(Create(), os::S_OK);
    EXPECT_FALSE(framework::IsWindowed());
    ASSERT_EQ(framework::ToggleFullScreen(), os::S_OK);
    Pump();
    EXPECT_TRUE(framework::IsWindowed());
    // The option overrides the windowed flag that Create passes, so the window never had 800 by
    // 600 as a windowed size. Leaving full screen returns it to the 640 by 480 it was made with.
    EXPECT_EQ(Size(framework::GetBackBufferSurfaceDesc()), "640x480");
    EXPECT_NE(framework::GetWindow(), nullptr);
    EXPECT_EQ(framework::GetExitCode(), 0);
}

TEST_F(FrameworkDevice, AltEnterTogglesFullScreenOnlyWhenHandled) {
    const framework::Message altEnter{nullptr, framework::WM_SYSKEYDOWN, framework::VK_RETURN,
                                      1 | framework::kKeyAltDown};
    for (const bool handled : {true, false}) {
        SCOPED_TRACE(handled);
        framework::Shutdown();
        RecordDeviceEvents();
        // The last argument decides whether Alt+Enter is handled.
        framework::Init(true, true, true, handled);
        ASSERT_EQ(Create(), os::S_OK);
        framework::Message message = altEnter;
        message.window = framework::GetWindow();
        framework::DispatchMessage(message);
        EXPECT_EQ(framework::IsWindowed(), !handled);
    }
}

TEST_F(FrameworkDevice, AFailedResetWhileRunningClosesTheGame) {
    framework::Init();
    ASSERT_EQ(Create(), os::S_OK);
    Pump();
    m_resetResult = os::E_OUTOFMEMORY;
    SDL_SetWindowSize(reinterpret_cast<SDL_Window*>(framework::GetWindow()), 1024, 700);
    // WM_QUIT is posted while these messages are dispatched, so it turns up in the next batch and
    // not in this one.
    const std::vector<framework::Message> messages = TakeMessages();
    for (const framework::Message& message : messages) framework::DispatchMessage(message);
    EXPECT_TRUE(Contains(TakeMessages(), framework::WM_QUIT));
    EXPECT_EQ(framework::GetWindow(), nullptr);
    // The exit code of 1 tells the failed reset from an ordinary close, which leaves 0.
    EXPECT_EQ(framework::GetExitCode(), 1);
    EXPECT_EQ(zovk::test::FrameworkLog().back(), "Device: the reset failed (E_OUTOFMEMORY); closing.\n");
}

TEST_F(FrameworkDevice, HandlersRunMarkedAsInsideAndCannotMakeADevice) {
    framework::Init();
    bool inside = false;
    // Starts as success, so the E_FAIL below can only come from the nested call having run and
    // been turned down.
    os::Result nested = os::S_OK;
    framework::SetCallbackDeviceCreated([&](gfx::Device&, const gfx::SurfaceDesc&) {
        inside = framework::IsInsideDeviceCallback();
        nested = framework::CreateDefaultDevice();
        return os::S_OK;
    });
    ASSERT_EQ(Create(), os::S_OK);
    EXPECT_TRUE(inside);
    EXPECT_EQ(nested, os::E_FAIL);
    EXPECT_FALSE(framework::IsInsideDeviceCallback());
}

TEST_F(FrameworkDevice, ADefaultDeviceBringsUpTheWholeFramework) {
    EXPECT_FALSE(framework::IsInitialised());
    // Neither Init nor CreateWindow was called, so the one call has to do both before it makes the
    // device.
    ASSERT_EQ(framework::CreateDefaultDevice(), os::S_OK);
    EXPECT_TRUE(framework::IsInitialised());
    EXPECT_TRUE(framework::HasWindow());
    EXPECT_TRUE(framework::HasDevice());
}

TEST_F(FrameworkDevice, ARefusalShowsABoxOnlyWhenAsked) {
    for (const bool boxes : {true, false}) {
        SCOPED_TRACE(boxes);
        framework::Shutdown();
        int shown = 0;
        os::SetMessageBoxSink([&shown](std::u16string_view, std::u16string_view, os::MessageBoxIcon) { ++shown; });
        framework::Init(true, true, boxes, true);
        EXPECT_TRUE(os::Failed(framework::CreateDevice(0, true, 800, 600, Acceptable(false), {})));
        EXPECT_EQ(shown, boxes ? 1 : 0);
        // The sink refers to the local counter, so it must be removed before the counter goes out
        // of scope at the end of the round.
        os::SetMessageBoxSink({});
    }
}

TEST_F(FrameworkDevice, StatisticsDescribeTheDevice) {
    framework::Init();
    ASSERT_EQ(Create(), os::S_OK);
    EXPECT_EQ(framework::GetDeviceStats(), "HAL (pure hardware vp): Null device");
    EXPECT_EQ(framework::GetFrameStats(false), "800x600 X8R8G8B8, vsync on");
    // Only the frame rate depends on the argument. It reads 0.00 because no frame has been drawn.
    EXPECT_EQ(framework::GetFrameStats(true), "0.00 fps, 800x600 X8R8G8B8, vsync on");
}

TEST_F(FrameworkDevice, NoStatsEmptiesTheStatistics) {
    CommandLine({"-nostats"});
    framework::Init();
    ASSERT_EQ(Create(), os::S_OK);
    // The device exists and works as usual; the option only empties the texts, even when the frame
    // rate is asked for.
    EXPECT_EQ(framework::GetDeviceStats(), "");
    EXPECT_EQ(framework::GetFrameStats(true), "");
}

}  // namespace
