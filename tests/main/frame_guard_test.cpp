/*
 * Throws different things inside RunGuardedFrame and checks how the guard reacts. A standard
 * exception is logged and the game goes on; anything else also brings up a message box and closes
 * the main window. The steps noted with LogContext before the throw form the trail that the guard
 * writes to the system log. Each test needs a real window and an empty message queue, which the
 * fixture provides.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "basics/error_context.h"
#include "flow/flow_globals.h"
#include "main/frame_guard.h"
#include "platform/framework/messages.h"
#include "platform/framework/window.h"
#include "tests/flow/game_fixture.h"

namespace {

constexpr char16_t kCrashBoxStart[] =
    u"We are sorry but the Quillmoor has encountered a problem and must close down.  Please let us know about the "
    u"problem by contacting ";

class FrameGuard : public zovk::test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(os::Succeeded(framework::CreateWindow(u"Guarded")));
        ASSERT_NE(framework::GetWindow(), nullptr);
        // Drains the messages left by the window's creation, so that a quit message found later
        // stems from the guarded frame.
        TakeMessages();
    }
};

TEST_F(FrameGuard, AStandardExceptionIsLoggedWithTheCrashStateAndTrailAndTheGameGoesOn) {
    EditorModeFlag = false;
    g_EditorPages.current = 2;
    RunGuardedFrame([] {
        LogContext("basegame", 40, "CBaseGame::Update", 6, "Begin");
        LogContext("levelmap", 88, "CLevelMap::Update", 7, "Nodes %d", 12);
        throw std::out_of_range("bad node index");
    });
    // The state follows the exception's text without a separator: A is the editor flag and B the
    // current editor page, here 0 and 2. The trail lists the latest step first, with its arguments
    // filled in, so "Nodes %d" becomes "Nodes 12".
    EXPECT_EQ(SystemLog(),
              "Language Exception: bad node indexA:0, B:2\n"
              "Exception: Context: levelmap Line:88 CLevelMap::Update Nodes 12\n"
              "Context: basegame Line:40 CBaseGame::Update Begin\n");
    EXPECT_TRUE(boxes.empty());
    EXPECT_NE(framework::GetWindow(), nullptr);
    EXPECT_FALSE(Contains(TakeMessages(), framework::WM_QUIT));

    bool ran = false;
    const std::string before = SystemLog();
    // A frame without a throw must run normally and add nothing to the log, neither an old trail
    // nor an old exception.
    RunGuardedFrame([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_EQ(SystemLog(), before);
}

TEST_F(FrameGuard, TheSameStepWritesItsTrailOnceButEveryExceptionIsLogged) {
    EditorModeFlag = false;
    // Both frames fail at the same step: the second adds its exception line, but no second trail.
    for (int frame = 0; frame < 2; ++frame) {
        RunGuardedFrame([] {
            LogContext("basegame", 40, "CBaseGame::Update", 6, "Begin");
            throw std::runtime_error("no level");
        });
    }
    EXPECT_EQ(SystemLog(),
              "Language Exception: no levelA:0, B:0\n"
              "Exception: Context: basegame Line:40 CBaseGame::Update Begin\n"
              "Language Exception: no levelA:0, B:0\n");
    EXPECT_NE(framework::GetWindow(), nullptr);
}

TEST_F(FrameGuard, AnyOtherExceptionShowsTheCrashBoxOnceAndClosesTheMainWindow) {
    EditorModeFlag = true;
    g_EditorPages.current = 4;
    RunGuardedFrame([] {
        LogContext("entity", 120, "CEntity::Update", 3, "Move");
        // An int does not derive from std::exception, so the log has the state and the trail but
        // no exception text.
        throw 42;
    });
    EXPECT_EQ(SystemLog(), "A:1, B:4\nException: Context: entity Line:120 CEntity::Update Move\n");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, u"Error Encountered");
    EXPECT_EQ(boxes[0].icon, os::MessageBoxIcon::Warning);
    // rfind with position 0 tests for a prefix. The size check below then asks for at least one
    // character between that prefix and the final full stop, so the contact cannot be blank.
    EXPECT_EQ(boxes[0].text.rfind(kCrashBoxStart, 0), 0u) << os::Utf16ToUtf8(boxes[0].text);
    EXPECT_GT(boxes[0].text.size(), std::u16string(kCrashBoxStart).size() + 1);
    EXPECT_EQ(boxes[0].text.back(), u'.');
    // The window is closed, so the loop ends at the quit message that follows.
    EXPECT_EQ(framework::GetWindow(), nullptr);
    EXPECT_TRUE(Contains(TakeMessages(), framework::WM_QUIT));
}

TEST_F(FrameGuard, AThrownTextIsNotALanguageException) {
    // A string literal is thrown as a plain character pointer, so it takes the same path as the
    // int above. No state is set first, and the expected A:1, B:0 shows the values a test starts
    // with.
    RunGuardedFrame([] { throw "out of sprites"; });
    EXPECT_EQ(SystemLog().find("Language Exception"), std::string::npos) << SystemLog();
    EXPECT_EQ(SystemLog().rfind("A:1, B:0\n", 0), 0u) << SystemLog();
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(framework::GetWindow(), nullptr);
}

}  // namespace
