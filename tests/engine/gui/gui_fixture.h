#pragma once
// A GUI manager over a device of the framework (the null device, or OpenGL for pictures), with
// the GUI text's glyphs, a sprite manager holding the skin our build draws (or no skin at all:
// every skin id -1), an input manager on SDL's offscreen events and the driver that feeds it,
// at the game's fixed frame time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "basics/frame_time.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/gui_text.h"
#include "engine/graphics/lines.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_manager.h"
#include "engine/gui/gui_skin.h"
#include "engine/gui/listener_list.h"
#include "engine/input/gui_input_source.h"
#include "engine/input/input_globals.h"
#include "engine/input/input_manager.h"
#include "platform/framework/device_creation.h"
#include "platform/framework/init.h"
#include "platform/framework/window.h"
#include "platform/gfx/gl/gl_graphics_system.h"
#include "platform/os/text.h"
#include "tests/engine/graphics/sprite_fixture.h"
#include "tests/platform/gfx/gl/opengl_required.h"
#include "tests/support/gui/caption_fit.h"
#include "tests/support/gui/gui_driver.h"
#include "tools/gui-skin/skin_files.h"

namespace zovk::test {

// Every broadcast, as one line: "text 0 Settings|OK|", "int 1 Settings|list|2", ...
class RecordingListener : public CDXListener {
public:
    void OnGuiPair(const void*, int32_t source, int32_t code, const std::u16string& text, int32_t first,
                   int32_t second) override {
        Note("pair", source, code, os::Utf16ToUtf8(text) + "|" + std::to_string(first) + "|" + std::to_string(second));
    }
    void OnGuiFloat(const void*, int32_t source, int32_t code, const std::u16string& first,
                    const std::u16string& second, float value) override {
        Note("float", source, code, Join(first, second) + "|" + std::to_string(value));
        floats.push_back(value);
    }
    void OnGuiInt(const void*, int32_t source, int32_t code, const std::u16string& first,
                  const std::u16string& second, int32_t value) override {
        Note("int", source, code, Join(first, second) + "|" + std::to_string(value));
    }
    void OnGuiText(const void*, int32_t source, int32_t code, const std::u16string& first,
                   const std::u16string& second, const std::u16string& third) override {
        Note("text", source, code, Join(first, second) + "|" + os::Utf16ToUtf8(third));
    }

    std::vector<std::string> lines;
    std::vector<float> floats;

private:
    static std::string Join(const std::u16string& a, const std::u16string& b) {
        return os::Utf16ToUtf8(a) + "|" + os::Utf16ToUtf8(b);
    }
    void Note(const char* kind, int32_t source, int32_t code, const std::string& payload) {
        EXPECT_EQ(source, kGuiSourceControl);
        lines.push_back(std::string(kind) + " " + std::to_string(code) + " " + payload);
    }
};

class GuiFixture : public SpriteFixture {
protected:
    // The device's width may be wider than the usual screen, for windows side by side.
    explicit GuiFixture(bool skinned = true, bool openGl = false, int32_t screenWidth = kScreenWidth)
        : m_skinned(skinned), m_openGl(openGl), m_screenWidth(screenWidth) {}

    void MakeDevice() override {
        // Escape belongs to the controls, not to the framework's closing of the window.
        framework::Init(false, false, false, false);
        if (!m_openGl) {
            ASSERT_EQ(framework::CreateDevice(0, true, m_screenWidth, kScreenHeight, {}, {}), os::S_OK);
            return;
        }
        auto graphics = gfx::CreateGraphicsSystem(gfx::Backend::OpenGL);
        const auto* gl = dynamic_cast<const gfx::GlGraphicsSystem*>(graphics.get());
        ASSERT_TRUE(framework::SetGraphicsSystem(std::move(graphics)));
        const os::Result made = framework::CreateDevice(0, true, m_screenWidth, kScreenHeight, {}, {});
        if (made == os::D3DERR_NOTAVAILABLE && gl) {
            WithoutOpenGl("no OpenGL context: " + gl->GetLastError());
            return;
        }
        ASSERT_EQ(made, os::S_OK);
    }

    void SetUp() override {
        SpriteFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        g_pSpriteManager = manager.get();
        ASSERT_TRUE(CreateLineStores(*framework::GetDevice()));
        g_pDXGUIText = &text;
        ASSERT_TRUE(text.CreateGlyphs());
        gui = std::make_unique<CDXGUIManager>();
        g_pDXGUIManager = gui.get();
        if (m_skinned) {
            guiskin::WriteGuiSkin(folder.Path() / "program");
            ASSERT_TRUE(manager->LoadSprites(kGuiSkinSheet, kGuiSkinGroup, true));
            FillSkinTable(*gui, *manager, kGuiSkinGroup);
        }
        gui->GetListenerList()->AddListener(&heard);
        input.AddUser(u"Player1");
        ASSERT_TRUE(input.InitialiseStandardDevices(false, framework::GetWindow()));
        g_pInputManager = &input;
        SetGuiInputSource(InputManagerGuiSource());
        SetFrameTimeSource([] { return testsupport::GuiDriver::kFrameTime; });
        driver = std::make_unique<testsupport::GuiDriver>();
    }

    void TearDown() override {
        if (checkCaptions) ExpectCaptionsWhole();
        driver.reset();
        gui.reset();
        text.ReleaseGlyphs();
        LoseLineStores();
        ReleaseLineBuffers();
        DeleteLineManagers();
        input.Shutdown();
        SpriteFixture::TearDown();
    }

    // Every caption of the windows the manager lists is whole.
    void ExpectCaptionsWhole() {
        if (!gui) return;
        for (const std::string& cut : testsupport::CaptionsWiderThanTheirControls(*gui, text)) ADD_FAILURE() << cut;
    }

    // A window of the manager in front of the others.
    CDXWindow* AddWindow(const char16_t* title, int32_t x = 20, int32_t y = 20, int32_t w = 300, int32_t h = 240,
                         uint32_t flags = 0) {
        auto* window = new CDXWindow;
        window->Create(x, y, w, h, title, flags, kGuiWhite, kGuiWhite, true, nullptr);
        EXPECT_TRUE(gui->AddWindow(window));
        return window;
    }

    static constexpr int kScreenWidth = 640;
    static constexpr int kScreenHeight = 480;

    CDXGUIText text;
    std::unique_ptr<CDXGUIManager> gui;
    // Set by fixtures that build the toolkit's and the panes' own windows: every caption they
    // show must be whole when the test ends (other tests give controls any size).
    bool checkCaptions = false;
    RecordingListener heard;
    CInputManager input;
    std::unique_ptr<testsupport::GuiDriver> driver;

private:
    bool m_skinned;
    bool m_openGl;
    int32_t m_screenWidth;
};

}  // namespace zovk::test
