/*
 * Checks when a window holds and hides the mouse cursor. Each test starts with an initialised
 * framework and a window, changes the cursor settings, and reads the result back from SDL.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/framework/init.h"
#include "platform/framework/window.h"
#include "tests/platform/framework/framework_fixture.h"

namespace {

class CursorSettings : public zovk::test::FrameworkTest {
protected:
    void SetUp() override {
        framework::Init();
        ASSERT_EQ(framework::CreateWindow(u"Cursor"), os::S_OK);
    }

    // The window's own flag: the offscreen driver gives no window the input focus that the
    // grab itself waits for.
    static bool Grabbed() {
        auto* window = reinterpret_cast<SDL_Window*>(framework::GetWindow());
        return (SDL_GetWindowFlags(window) & SDL_WINDOW_MOUSE_GRABBED) != 0;
    }
    // SDL_QUERY only reads the state, so asking does not change what is being tested.
    static bool Shown() { return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; }
};

TEST_F(CursorSettings, AWindowKeepsTheCursorFreeAndShownUntilConfined) {
    framework::SetCursorSettings(false, true);
    EXPECT_FALSE(Grabbed()) << "the full-screen settings do not hold a windowed cursor";
    EXPECT_TRUE(Shown());

    framework::ConfineCursorToClientArea();
    EXPECT_TRUE(Grabbed());
    EXPECT_FALSE(Shown());

    // The cursor is still confined at this point, so this shows that a settings call releases it.
    framework::SetCursorSettings(true, true);
    EXPECT_FALSE(Grabbed()) << "new settings let a confined cursor go";
    EXPECT_TRUE(Shown());
}

}  // namespace
