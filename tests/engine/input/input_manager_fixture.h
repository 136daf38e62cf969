#pragma once
// An input manager with one user, over SDL's events or over a scripted input system, and
// the frame calls of the base game around the readers.
#include <memory>

#include "engine/input/input_globals.h"
#include "engine/input/input_manager.h"
#include "engine/input/mouse_state.h"
#include "tests/basics/log_fixture.h"
#include "tests/engine/scripted_input.h"
#include "tests/support/sdl_input.h"

namespace zovk::test {

class InputManagerTest : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        manager.AddUser(u"Player1");
    }
    void TearDown() override {
        manager.Shutdown();
        LogFixture::TearDown();
    }

    // The reads at the start of the base game's update.
    void StartFrame() {
        LatchMouseState();
        manager.ReadKeyboard();
        manager.ReadMouse();
    }

    SdlInputSession session;
    CInputManager manager;
};

// Scripted devices: the script can be changed until the manager is initialised, and its
// devices' answers and records at any time.
class ScriptedInputManagerTest : public InputManagerTest {
protected:
    std::shared_ptr<InputScript> script = std::make_shared<InputScript>();
    ScopedScriptedInput scripted{script};
};

}  // namespace zovk::test
