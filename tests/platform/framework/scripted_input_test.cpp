/*
 * Plays input scripts through the framework and checks the window messages and screenshots they
 * cause. Start writes a script to a temporary folder, names it on the command line, then runs Init
 * and creates the device. After that each Render3DEnvironment call shows one frame, and Scripted
 * takes the messages that have come due, turned into strings for easy comparison. Faulty scripts
 * are checked through the framework's log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/framework/device_creation.h"
#include "platform/framework/messages.h"
#include "platform/framework/render_step.h"
#include "platform/framework/callbacks.h"
#include "platform/framework/window.h"
#include "platform/gfx/device/device.h"
#include "tests/support/bmp_reader.h"
#include "tests/platform/framework/framework_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fw = framework;

// The messages a script can cause, as "code wparam x y".
using Seen = std::vector<std::string>;

class FrameworkScriptedInput : public zovk::test::FrameworkTest {
protected:
    // A device and its window; the messages of their making are dropped, which also takes in
    // the events due before the first frame.
    Seen Start(const std::string& script) {
        // The script must be on disk before Init, which reads it and logs any fault.
        folder.Write("keys.txt", script);
        const std::string option = "-inputscript:" + (folder.Path() / "keys.txt").string();
        // The pointer leads into the named string above, which stays alive until Init and
        // CreateDevice are done.
        CommandLine({option.c_str()});
        fw::Init();
        // An ASSERT cannot be used here, because it returns without a value and this function has
        // to return one.
        EXPECT_EQ(fw::CreateDevice(0, true, 800, 600, {}, {}), os::S_OK);
        return Scripted();
    }

    // Empties the message queue, so each call reports only what arrived since the one before.
    // Messages of kinds a script cannot cause are thrown away with it, which keeps the window's
    // own traffic out of the comparison.
    static Seen Scripted() {
        Seen seen;
        for (const fw::Message& message : TakeMessages()) {
            const uint32_t code = message.message;
            const bool scripted = code == fw::WM_KEYDOWN || code == fw::WM_KEYUP || code == fw::WM_MOUSEMOVE ||
                                  code == fw::WM_LBUTTONDOWN || code == fw::WM_LBUTTONUP || code == fw::WM_CLOSE;
            if (!scripted) continue;
            seen.push_back(std::to_string(code) + " " + std::to_string(message.wparam) + " " +
                           std::to_string(fw::XFromLParam(message.lparam)) + " " +
                           std::to_string(fw::YFromLParam(message.lparam)));
        }
        return seen;
    }

    // Builds an expected entry in the same form as Scripted; the two must be changed together.
    static std::string Of(uint32_t code, uintptr_t wparam, int x, int y) {
        return std::to_string(code) + " " + std::to_string(wparam) + " " + std::to_string(x) + " " + std::to_string(y);
    }

    testsupport::TempFolder folder;
};

TEST_F(FrameworkScriptedInput, EventsArriveAfterTheirFrameHasBeenShown) {
    const Seen first = Start(
        "0 keydown A\n"
        "2 keyup A\n"
        "2 mousedown left 10 20\n"
        "3 mousemove 11 21\n"
        "3 mouseup left 11 21\n"
        "3 quit\n");
    // The event of frame 0 is due before anything has been shown, so it is already there when
    // Start returns.
    ASSERT_EQ(first.size(), 1u);
    // Only the message code, up to the first space, is compared; the key value and mouse position
    // are left open.
    EXPECT_EQ(first[0].substr(0, first[0].find(' ')), std::to_string(fw::WM_KEYDOWN));

    fw::Render3DEnvironment();
    // The script has nothing for frame 1. The events of frame 2 follow after the second call, in
    // the order of their lines.
    EXPECT_EQ(Scripted(), Seen{});
    fw::Render3DEnvironment();
    const Seen second = Scripted();
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0].substr(0, second[0].find(' ')), std::to_string(fw::WM_KEYUP));
    EXPECT_EQ(second[1], Of(fw::WM_LBUTTONDOWN, fw::MK_LBUTTON, 10, 20));
    fw::Render3DEnvironment();
    // The move still holds the button that the line before it pressed.
    EXPECT_EQ(Scripted(), (Seen{Of(fw::WM_MOUSEMOVE, fw::MK_LBUTTON, 11, 21), Of(fw::WM_LBUTTONUP, 0, 11, 21),
                                Of(fw::WM_CLOSE, 0, 0, 0)}));
    // The script has run out, and a further frame must not repeat its last events.
    fw::Render3DEnvironment();
    EXPECT_EQ(Scripted(), Seen{});
    EXPECT_TRUE(zovk::test::FrameworkLog().empty());
}

TEST_F(FrameworkScriptedInput, AFaultyOrMissingScriptIsLoggedAndPlaysNothing) {
    // The first line is valid and due at once, yet it is not played: one bad line rejects the
    // whole script.
    EXPECT_EQ(Start("0 keydown A\n1 jump\n"), Seen{});
    fw::Render3DEnvironment();
    EXPECT_EQ(Scripted(), Seen{});
    const std::string path = (folder.Path() / "keys.txt").string();
    EXPECT_EQ(zovk::test::FrameworkLog(),
              (std::vector<std::string>{"Error: Input script \"" + path + "\": line 2: unknown event\n"}));

    // Cleared so that the second Init's message can be compared alone.
    zovk::test::FrameworkLog().clear();
    const std::string missing = "-inputscript:" + (folder.Path() / "none.txt").string();
    CommandLine({missing.c_str()});
    fw::Init();
    EXPECT_EQ(zovk::test::FrameworkLog(),
              (std::vector<std::string>{"Error: Input script \"" + (folder.Path() / "none.txt").string() +
                                        "\": the file cannot be read\n"}));
}

// A screenshot lands in the folder the run is played from.
class ScopedCurrentFolder {
public:
    // The old folder is stored before the constructor body changes it, and the destructor goes
    // back to it, also when a failed ASSERT leaves the test early.
    explicit ScopedCurrentFolder(const std::filesystem::path& folder) : m_old(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~ScopedCurrentFolder() { std::filesystem::current_path(m_old); }

private:
    std::filesystem::path m_old;
};

TEST_F(FrameworkScriptedInput, AScreenshotSavesTheNextFrameAsItWasDrawn) {
    // A local of the test body, so the process has left the temporary folder again before the
    // fixture's folder member is destroyed.
    const ScopedCurrentFolder here(folder.Path());
    // The whole target in one colour, its top-left corner in another: rows and channels in place.
    uint32_t colour = 0xFF204080;
    // The colour is captured by reference so that the test can change it between frames. Clear is
    // limited to the viewport, which is how the 100 by 50 corner gets its own colour; the full
    // viewport is then put back, or the next frame's first Clear would cover only that corner.
    fw::SetCallbackFrameRender([&colour](gfx::Device& device, double, float) {
        device.Clear(gfx::kClearTarget, colour, 1.0f, 0);
        device.SetViewport(gfx::Viewport{0, 0, 100, 50, 0.0f, 1.0f});
        device.Clear(gfx::kClearTarget, 0xFF10E070, 1.0f, 0);
        device.SetViewport(gfx::Viewport{0, 0, 800, 600, 0.0f, 1.0f});
    });
    Start("1 screenshot second.bmp\n");
    fw::Render3DEnvironment();
    EXPECT_FALSE(folder.Exists("second.bmp")) << "the first frame is not the one asked for";
    EXPECT_EQ(Scripted(), Seen{});
    // A new background for the second frame shows which of the two frames was saved.
    colour = 0xFFC08010;
    fw::Render3DEnvironment();
    const std::optional<testsupport::BmpPicture> picture = testsupport::ReadBmp(folder.Path() / "second.bmp");
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, 800u);
    EXPECT_EQ(picture->height, 600u);
    struct Expected {
        uint32_t x, y, colour;
    };
    // The samples sit on both sides of the corner's edges: 99, 49 is its last pixel, while 100, 0
    // and 0, 50 lie just outside. A picture saved upside down would move the corner, and swapped
    // red and blue would turn C08010 into 1080C0.
    const Expected corner{0, 0, 0xFF10E070}, cornerEnd{99, 49, 0xFF10E070};
    for (const Expected& pixel : {corner, cornerEnd, Expected{100, 0, 0xFFC08010}, Expected{0, 50, 0xFFC08010},
                                  Expected{799, 599, 0xFFC08010}}) {
        EXPECT_EQ(picture->At(pixel.x, pixel.y), pixel.colour) << pixel.x << ", " << pixel.y;
    }
    EXPECT_TRUE(zovk::test::FrameworkLog().empty());
}

}  // namespace
