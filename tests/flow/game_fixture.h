#pragma once
// A base game's surroundings in a fresh temporary folder: the logs, the registry store (both
// of its roots) and the message boxes captured, the framework on SDL's offscreen driver and
// shut down again, and the game's and engine's globals as at process start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/model_info/model_info_globals.h"
#include "engine/model_info/model_info_manager.h"
#include "flow/base_game.h"
#include "flow/flow_globals.h"
#include "flow/game.h"
#include "game/definitions/entity_library.h"
#include "game/definitions/game_definitions.h"
#include "game/event_log_link.h"
#include "game/game_globals.h"
#include "game/systems/system_manager.h"
#include "platform/framework/framework_log.h"
#include "platform/framework/init.h"
#include "platform/framework/message_pump.h"
#include "platform/os/message_box.h"
#include "tests/basics/log_fixture.h"
#include "tests/platform/framework/framework_fixture.h"
#include "tests/support/message_queue.h"

namespace zovk::test {

struct ShownBox {
    std::u16string caption;
    std::u16string text;
    os::MessageBoxIcon icon;
};

class GameFixture : public LogFixture {
protected:
    GameFixture()
        : m_driver("SDL_VIDEODRIVER", "offscreen"),
          m_userConfig("XDG_CONFIG_HOME", (folder.Path() / "config").c_str()),
          m_machineConfig("XDG_CONFIG_DIRS", (folder.Path() / "machine").c_str()) {}

    void SetUp() override {
        LogFixture::SetUp();
        DeleteWhatWasLeft();
        ResetFlowGlobals();
        framework::SetLogSink(nullptr);
        os::SetMessageBoxSink([this](std::u16string_view caption, std::u16string_view text, os::MessageBoxIcon icon) {
            boxes.push_back(ShownBox{std::u16string(caption), std::u16string(text), icon});
        });
    }
    void TearDown() override {
        framework::Shutdown();
        os::SetMessageBoxSink({});
        DeleteWhatWasLeft();
        LogFixture::TearDown();
        ResetFlowGlobals();
    }

    // The registry store's file of the game's key under the current user.
    std::string Registry() const { return folder.Read("config/Morvane/Quillmoor/registry.txt"); }

    static constexpr auto& TakeMessages = testsupport::TakeMessages;
    static constexpr auto& Contains = testsupport::Contains;

    std::vector<ShownBox> boxes;

private:
    // What a test, the base game or its device hook made and left in the globals.
    static void DeleteWhatWasLeft() {
        for (CEditorPage* page : g_EditorPages.pages) delete page;
        delete g_pBaseGame;
        delete g_pGame;
        if (g_pModelInfoManager != nullptr) g_pModelInfoManager->DeleteAll();
        delete g_pModelInfoManager;
        delete g_pSystemManager;
        delete g_pGameDefinitions;
        delete g_pSecondGameDefinitions;
        delete g_pEntityLibrary;
        delete g_pEventLog;
    }

    ScopedEnvironment m_driver;
    ScopedEnvironment m_userConfig;
    ScopedEnvironment m_machineConfig;
};

}  // namespace zovk::test
