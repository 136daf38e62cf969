/*
 * Runs one complete Initialise on a small project written to a temporary folder, checks the state
 * it leaves, and then checks what Shutdown takes away. Initialise takes the project name from the
 * running executable and the folder from the current one, so the test names its files after its
 * own executable and moves into the temporary folder first. Stale names, settings and clocks are
 * planted beforehand, so a value that is not reset shows. Many checks compare two globals, since
 * parts of the game reach each other through such links.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/light.h"
#include "flow/base_game.h"
#include "flow/flow_globals.h"
#include "flow/front_end/front_end.h"
#include "flow/game_camera.h"
#include "flow/game_light_manager.h"
#include "flow/hud/hud.h"
#include "flow/level/new_level_editor.h"
#include "flow/editor_link/event_log.h"
#include "flow/project/project.h"
#include "game/definitions/entity_library.h"
#include "game/definitions/game_definitions.h"
#include "game/definitions/particle_def_manager.h"
#include "game/game_globals.h"
#include "game/kinds/player.h"
#include "game/particles/particle_emitter.h"
#include "game/systems/system_manager.h"
#include "platform/framework/device_creation.h"
#include "platform/framework/stats.h"
#include "platform/framework/timing.h"
#include "platform/framework/window.h"
#include "platform/os/executable.h"
#include "tests/flow/game_fixture.h"
#include "tests/support/definitions_file_writer.h"
#include "tests/support/entity_file_writer.h"
#include "tests/support/hud_file_writer.h"
#include "tests/support/project_writer.h"

namespace {

// The game plays from the folder it starts in, so its logs land there.
class ScopedCurrentFolder {
public:
    // The old folder is read in the initialiser list, before the body changes it; the other way
    // round the destructor would return to the wrong place.
    explicit ScopedCurrentFolder(const std::filesystem::path& folder) : m_old(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    // Runs also when a failed assertion leaves the test early, so later tests start in the folder
    // they expect.
    ~ScopedCurrentFolder() { std::filesystem::current_path(m_old); }
    // A copy would change the folder back a second time, at a moment nobody chose.
    ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
    ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;

private:
    std::filesystem::path m_old;
};

class BaseGameInitialise : public zovk::test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The 320 by 200 given here must come back as the window size in the settings after
        // Initialise.
        ASSERT_EQ(framework::CreateDevice(0, true, 320, 200, {}, {}), os::S_OK);
        g_pBaseGame = new CBaseGame;
    }
};

TEST_F(BaseGameInitialise, TakesTheProjectFromTheExecutableAndLeavesEditorModeOff) {
    const ScopedCurrentFolder here(folder.Path());
    CBaseGame& game = *g_pBaseGame;
    game.SetProjectFolder(folder.Wide().c_str());
    game.SetProjectName(u"zovk");
    // From here to the paused timer, each value differs from what is expected after Initialise.
    // The time scale must return to 1, and the pause and the clocks to 0.
    game.SetSlowMotion(3.0f, 0.5f);
    game.MicroPauseTime = 1.0f;
    game.Settings.ShowFrameStats = 1;
    game.Settings.AlternateCameraAxis = 2;
    GameTime = 5.0f;
    AbsoluteTime = 6.0f;
    FrameCounter = 7;
    IsTimerPaused = true;

    const std::optional<std::string> executable = os::ExecutablePath();
    ASSERT_TRUE(executable);
    // The project, HUD, definitions and entity files below all use this name; with any other name
    // Initialise would not find them.
    const std::u16string name = os::Utf8ToUtf16(std::filesystem::path(*executable).filename().string());
    testsupport::ProjectFileFields project;
    project.name = name;
    // Zero here against the 1 and 2 planted above shows that the settings come from the project
    // file.
    project.showFrameStats = 0;
    project.alternateCameraAxis = 0;
    testsupport::ProjectFile(project).WriteToFile(folder.Path(), os::Utf16ToUtf8(name) + ".qdp");
    testsupport::HudFile hudFile;
    // One text and one pop-up with uid 4 are enough to tell a loaded HUD from an empty one.
    hudFile.texts.resize(1);
    hudFile.popUps = {testsupport::HudPopUpRecord{4}};
    const std::vector<uint8_t> hudBytes = hudFile.Bytes();
    folder.Write(os::Utf16ToUtf8(name) + ".zvh", std::string(hudBytes.begin(), hudBytes.end()));
    testsupport::DefinitionsFileFields definitions;
    testsupport::PlayerRecordFields player;
    // An arbitrary uid, by which the player is looked up again after loading.
    player.entity.uid = 40;
    definitions.players.push_back(testsupport::PlayerRecord(definitions.version, player));
    testsupport::DefinitionsFile(definitions).WriteToFile(folder.Path(), os::Utf16ToUtf8(name) + ".zvd");
    testsupport::EntityFileFields templates;
    templates.templates.resize(2);
    // The highest id, 4, is larger than the number of templates, 2, so the check for the next id
    // can tell the two apart.
    templates.templates[1].id = 4;
    testsupport::EntityFile(templates).WriteToFile(folder.Path(), os::Utf16ToUtf8(name) + ".zve");

    ASSERT_EQ(game.Initialise(), os::S_OK);

    EXPECT_EQ(std::u16string(game.ProjectName), name);
    EXPECT_EQ(framework::GetWindowTitle(), name);
    EXPECT_EQ(std::u16string(game.ProjectFolder), u".\\");
    EXPECT_FALSE(EditorModeFlag);
    // The cast checks the type of the page as well as its presence; slot 0 must hold the project.
    EXPECT_NE(dynamic_cast<CProject*>(g_EditorPages.pages[0]), nullptr);
    // Without a level-map file the project plays the default map.
    const auto* levels = dynamic_cast<CNewLevelEditor*>(g_EditorPages.pages[kLevelEditorPage]);
    ASSERT_NE(levels, nullptr);
    ASSERT_EQ(levels->GetLevelCount(), 1);
    EXPECT_EQ(std::u16string(levels->GetLevelMap(0)->m_settings.name), u"Level 1");
    EXPECT_EQ(game.GetCurrentLevelId(), 1);
    // Its light is made by the game's light manager, which makes the lights of levels.
    ASSERT_NE(GameLights(), nullptr);
    EXPECT_EQ(g_pLevelLightLink, GameLights());
    const CLight* light = g_pLightManager->FindLightByID(2);
    ASSERT_NE(light, nullptr);
    EXPECT_TRUE(light->IsEnabled());
    // The camera lets go of the entity a shot tracks when it is destroyed.
    auto* camera = dynamic_cast<GameCamera*>(g_pGameCamera);
    ASSERT_NE(camera, nullptr);
    // The cast down relies on GameCamera making shots of this type, which is why the camera's own
    // type is asserted first.
    auto& shot = static_cast<GameCameraShot&>(*camera->AddCameraShot(9));
    // The entity is made only to be destroyed. If the shot kept its pointer, it would go on
    // tracking an entity that no longer exists.
    shot.trackedEntity = g_pEntityManager->CreateEntity(0);
    ASSERT_TRUE(g_pEntityManager->DestroyEntity(shot.trackedEntity));
    EXPECT_EQ(shot.trackedEntity, nullptr);
    ASSERT_NE(g_pSystemManager, nullptr);
    // The manager must exist even though the project brings no systems.
    EXPECT_EQ(g_pSystemManager->GetCount(), 0);
    // The project's definitions and templates, and the definitions answer for upgrades.
    ASSERT_NE(g_pGameDefinitions, nullptr);
    EXPECT_EQ(g_pGameDefinitions->FindPlayer(40)->GetUID(), 40);
    EXPECT_EQ(g_pUpgradeSource, g_pGameDefinitions);
    ASSERT_NE(g_pSecondGameDefinitions, nullptr);
    ASSERT_NE(g_pEntityLibrary, nullptr);
    EXPECT_EQ(g_pEntityLibrary->GetTemplateCount(), 2);
    // One more than the highest id loaded, 4 + 1, and not the number of templates.
    EXPECT_EQ(g_pEntityLibrary->GetNextId(), 5);
    EXPECT_NE(g_pEventLog, nullptr);
    ASSERT_NE(g_pParticleDefManager, nullptr);
    EXPECT_EQ(g_pParticleDefManager->GetNextId(), 0);
    ASSERT_NE(g_pSharedParticleEmitter, nullptr);
    EXPECT_FLOAT_EQ(g_pSharedParticleEmitter->GetPosition().x, 20.0f);
    EXPECT_FLOAT_EQ(g_pSharedParticleEmitter->GetPosition().y, 20.0f);
    EXPECT_EQ(g_EditorPages.current, 0);
    EXPECT_EQ(game.GetTimeScale(), 1.0f);
    EXPECT_EQ(game.MicroPauseTime, 0.0f);
    EXPECT_EQ(game.Settings.ShowFrameStats, 0);
    EXPECT_EQ(game.Settings.AlternateCameraAxis, 0);
    EXPECT_EQ(game.Settings.DesignWidth, 1920);
    EXPECT_EQ(GameTime, 0.0f);
    EXPECT_EQ(AbsoluteTime, 0.0f);
    EXPECT_EQ(FrameCounter, 0);
    EXPECT_FALSE(IsTimerPaused);
    EXPECT_EQ(game.Settings.WindowWidth, 320);
    EXPECT_EQ(game.Settings.WindowHeight, 200);
    EXPECT_FALSE(framework::GetConstantFrameTime());
    EXPECT_EQ(framework::GetTimePerFrame(), 0.0333f);
    // The statistics lines of the device come first in the log.
    EXPECT_EQ(SystemLog().rfind(framework::GetFrameStats() + "\n" + framework::GetDeviceStats() + "\n", 0), 0u)
        << SystemLog();
    EXPECT_TRUE(boxes.empty());
    ASSERT_NE(g_pHUD, nullptr);
    EXPECT_EQ(g_pHudLink, g_pHUD);
    EXPECT_NE(g_pHUD->GetTextElement(0), nullptr) << "the project's HUD file is loaded with its parts";
    EXPECT_EQ(g_pHUD->GetPopUp(0).uid, 4);
    // The game state and the front end reach each other; the event log runs on the game's clock.
    ASSERT_NE(g_pGame, nullptr);
    EXPECT_EQ(g_pFrontEndGame, g_pGame);
    EXPECT_EQ(g_pFrontEndPages, g_pFrontEnd);
    // The value is set by hand so that the stamp is known: 12.5 must appear as 12.50s in front of
    // the event text.
    g_pGame->timeInMode = 12.5f;
    g_pEventLog->AddEvent(u"Gate is spawning a new NPC", true);
    // Events are added through the global link, but the list of them is read from the concrete
    // type.
    const auto* events = dynamic_cast<const CEventLog*>(g_pEventLog);
    ASSERT_NE(events, nullptr);
    ASSERT_FALSE(events->GetEvents().empty());
    // Only the last event is compared, so events logged during the start do no harm.
    EXPECT_EQ(events->GetEvents().back(), u"12.50s : Gate is spawning a new NPC");

    game.Shutdown();
    // The link pointers must be cleared together with the objects, or they would point at deleted
    // memory.
    EXPECT_EQ(g_pFrontEndGame, nullptr);
    EXPECT_EQ(g_pFrontEndPages, nullptr);
    EXPECT_EQ(g_pHUD, nullptr);
    EXPECT_EQ(g_pHudLink, nullptr);
    EXPECT_EQ(g_pLevelLightLink, nullptr);
    // Initialise put a project page in slot 0, and Shutdown records the clean close through it.
    EXPECT_NE(Registry().find("CloseSuccessful=dword:1\n"), std::string::npos) << Registry();
    EXPECT_EQ(g_EditorPages.pages[0], nullptr);
}

}  // namespace
