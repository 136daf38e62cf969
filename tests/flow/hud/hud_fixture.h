#pragma once
// A HUD over a 1280 x 768 null device whose design size is the same (resolution scale 1), a
// sprite library of known frames, the sprite batch recorded, the game variables system for
// values, the HUD pass's layer and space, and a fixed frame of 1/60 s.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "basics/frame_time.h"
#include "engine/graphics/font_cache.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/text_queue.h"
#include "flow/base_game.h"
#include "flow/flow_globals.h"
#include "flow/hud/hud.h"
#include "game/game_globals.h"
#include "game/systems/system_kinds.h"
#include "game/systems/system_manager.h"
#include "game/systems/system_type.h"
#include "platform/os/message_box.h"
#include "tests/engine/graphics/recording_sprite.h"
#include "tests/engine/graphics/sprite_fixture.h"
#include "tests/support/hud_file_writer.h"

namespace zovk::test {

// Sprite ids of the library.
enum HudSprite : int32_t {
    kIcon = 1,  // one 20 x 16 frame
    kBar = 2,   // five 10 x 64 frames, frame n from x = 10 n
    kPad = 3,   // 30 x 40: radius 25
    kKnob = 4,  // 10 x 10
    kWide = 5,  // 100 x 10
};

inline constexpr float kHudFrame = 1.0f / 60.0f;

class HudFixture : public SpriteFixture {
protected:
    void MakeDevice() override { ASSERT_EQ(framework::CreateDevice(0, true, 1280, 768, {}, {}), os::S_OK); }

    void SetUp() override {
        SpriteFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        WriteSolidTexture("sheet.png", 128, 64, {255, 255, 255, 255});
        testsupport::SpriteSheet sheet;
        sheet.textures = {{u"sheet.png"}};
        sheet.records = {Frame(kIcon, 1, 0, 20, 16)};
        for (int32_t n = 1; n <= 5; ++n) sheet.records.push_back(Frame(kBar, n, 10 * (n - 1), 10, 64));
        sheet.records.push_back(Frame(kPad, 1, 0, 30, 40));
        sheet.records.push_back(Frame(kKnob, 1, 0, 10, 10));
        sheet.records.push_back(Frame(kWide, 1, 0, 100, 10));
        WriteSheet("project", "game.pas", sheet);
        ASSERT_TRUE(manager->LoadSprites(u"game.pas", 1, false));
        g_pSpriteManager = manager.get();
        m_deviceSprite = g_pSharedSprite;
        g_pSharedSprite = &batch;
        g_pBaseGame = new CBaseGame;
        g_pBaseGame->Settings.DesignWidth = 1280;
        g_pBaseGame->Settings.DesignHeight = 768;
        SetFrameTimeSource([] { return kHudFrame; });
        g_GameVariableValues.level = &level;
        g_GameVariableValues.gameTime = &gameTime;
        systems = std::make_unique<CSystemManager>(GameSystemKinds());
        systems->CreateSystem(static_cast<int32_t>(SystemType::GameVariables));
        g_pSystemManager = systems.get();
        g_pHudLink = &hud;
        EditorModeFlag = false;
        CurrentSpriteLayer = 1;
        CurrentSpriteSpace = kSpriteSpaceScreen;
        ClearText();
        os::SetMessageBoxSink(
            [this](std::u16string_view, std::u16string_view text, os::MessageBoxIcon) { boxes.emplace_back(text); });
    }

    void TearDown() override {
        os::SetMessageBoxSink({});
        hud.ReleaseAll();
        ClearText();
        g_pHudLink = nullptr;
        g_pSystemManager = nullptr;
        systems.reset();
        g_GameVariableValues = {};
        delete g_pBaseGame;
        g_pBaseGame = nullptr;
        g_pSpriteManager = nullptr;
        if (m_deviceSprite) g_pSharedSprite = m_deviceSprite;
        EditorModeFlag = true;
        InputDevice = 2;
        DestroyFonts();
        SpriteFixture::TearDown();
    }

    // Writes the file into the project folder and loads it.
    void Load(const testsupport::HudFile& file) {
        const std::vector<uint8_t> bytes = file.Bytes();
        folder.Write("project/game.zvh", std::string(bytes.begin(), bytes.end()));
        hud.LoadFile(folder.Wide(u"project/game.zvh"));
    }

    // A value reference to a game variable by its name.
    static testsupport::HudValueRef GameVariable(const char16_t* name) {
        PropertyRef ref;
        ref.targetKind = PropertyTargetKind::GameVariables;
        return {ref.FindPropertyIndex(name), -1, -1, -1, -1, static_cast<int32_t>(PropertyTargetKind::GameVariables)};
    }

    // The device's own sprite batch instead of the recording one, for pictures.
    void DrawWithTheDevicesSprite() { g_pSharedSprite = m_deviceSprite; }

    // Whether the text went to the system log since the last look.
    bool NewlyLogged(const std::string& text) {
        const std::string log = SystemLog();
        const bool found = log.find(text, m_logSeen) != std::string::npos;
        m_logSeen = log.size();
        return found;
    }

    CHUD hud;
    std::vector<std::u16string> boxes;
    RecordingSprite batch;
    std::unique_ptr<CSystemManager> systems;
    int32_t level = 0;
    float gameTime = 0.0f;

private:
    static testsupport::SheetFrameRecord Frame(int32_t spriteId, int32_t frameNumber, int32_t x, int32_t width,
                                               int32_t height) {
        testsupport::SheetFrameRecord record;
        record.spriteId = spriteId;
        record.frameNumber = frameNumber;
        record.x = x;
        record.width = width;
        record.height = height;
        return record;
    }

    gfx::Sprite* m_deviceSprite = nullptr;
    size_t m_logSeen = 0;
};

}  // namespace zovk::test
