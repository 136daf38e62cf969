/*
 * Brings the game runtime up and takes it down through global pointers, and holds the folder,
 * project name and time helpers around that. Initialise creates the managers, sets start values,
 * takes the project's name from the executable, then opens the project and starts the game;
 * several steps use globals filled by an earlier step without checking them, so their order
 * matters. Shutdown first writes what must be kept, then deletes the gameplay objects and last the
 * managers. The constructor registers a frame time source that applies the slow motion held here,
 * and the destructor withdraws it.
 */
#include "flow/base_game.h"

#include <optional>
#include <string>

#include "basics/asset_folders.h"
#include "basics/basics_globals.h"
#include "basics/error_context.h"
#include "basics/error_log.h"
#include "basics/file_exists.h"
#include "basics/frame_time.h"
#include "basics/logging.h"
#include "engine/audio/audio_globals.h"
#include "engine/audio/audio_manager.h"
#include "engine/graphics/font_cache.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite_manager.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_manager.h"
#include "engine/input/input_globals.h"
#include "engine/input/input_manager.h"
#include "engine/model_info/model_info_globals.h"
#include "engine/model_info/model_info_manager.h"
#include "engine/models/mesh_cache.h"
#include "engine/models/model_info_lookup.h"
#include "engine/models/models_globals.h"
#include "engine/video/video_globals.h"
#include "engine/video/video_texture.h"
#include "flow/flow_globals.h"
#include "flow/front_end/front_end.h"
#include "flow/game.h"
#include "flow/game_camera.h"
#include "flow/game_light_manager.h"
#include "flow/hud/hud.h"
#include "flow/level/new_level_editor.h"
#include "flow/editor_link/editor_link.h"
#include "flow/editor_link/event_log.h"
#include "flow/project/behaviour_library.h"
#include "flow/project/project.h"
#include "game/behaviours/behaviour_manager.h"
#include "game/definitions/entity_library.h"
#include "game/definitions/game_definitions.h"
#include "game/definitions/particle_def_manager.h"
#include "game/definitions/sound_bank.h"
#include "game/definitions/variable_list.h"
#include "game/entities/entity_kinds.h"
#include "game/game_globals.h"
#include "game/particles/particle_emitter.h"
#include "game/systems/system_kinds.h"
#include "game/systems/system_manager.h"
#include "platform/framework/message_pump.h"
#include "platform/framework/options.h"
#include "platform/framework/stats.h"
#include "platform/framework/timing.h"
#include "platform/framework/window.h"
#include "platform/os/crt_random.h"
#include "platform/os/executable.h"
#include "platform/os/message_box.h"
#include "platform/os/text.h"
#include "platform/os/text_cut.h"
#include "platform/os/timing.h"

ZOVK_TRACE_SOURCE("basegame");

namespace {

constexpr float kIdleFrameTime = 0.0333f;
constexpr float kLongFrameTime = 0.0166f;
constexpr int kProjectPage = 0;

// Returns to its caller after asking the window to close, so each caller has to return by itself.
// Neither passes the failure on, and Initialise continues with its next step.
void ShowStartupError(const char16_t* text) {
    os::ShowMessageBox(u"Error", text, os::MessageBoxIcon::Error);
    EditorModeFlag = false;
    framework::SendCloseMessage(framework::GetWindow());
}

}  // namespace

// Answers E_FAIL when the audio manager or the standard input devices cannot be set up. What was
// created by then stays in its global, and the null checks in Shutdown and DeleteManagers allow
// for objects that were not reached.
os::Result CBaseGame::Initialise() {
    ZOVK_TRY("CBaseGame::Initialise");
    LogSystemText(framework::GetFrameStats() + "\n");
    LogSystemText(framework::GetDeviceStats() + "\n");
    // Has to come first: the input manager, the entity library, the particle definitions and the
    // shared emitter are used below without a null check.
    CreateManagers();
    Settings.AlternateCameraAxis = 0;
    Settings.ShowFrameStats = 0;
    Settings.LevelRenderOption = 0;
    // A run that must repeat names its seed; otherwise every game differs.
    os::SeedRandom(framework::GetRandomSeedOption().value_or(os::TimeGetTime()));
    g_pAudioManager = new CAudioManager;
    // Whether a voice still plays steers the game (cues drawn again, music started), so a run
    // that must repeat plays its voices by game time rather than by the sound card's clock.
    if (!g_pAudioManager->Initialise(framework::IsInputScripted() ? audio::Output::GameTime : audio::Output::Device)) {
        LogSystemMessage("Unable to create Audio Manager.\n");
        return os::E_FAIL;
    }
    g_pAudioManager->SetMasterVolume(UserVolume);
    g_pInputManager->AddUser(u"Player1");
    if (!g_pInputManager->InitialiseStandardDevices(false, framework::GetWindow())) {
        LogSystemMessageW(u"Unable to initialise DirectInput standard devices.\n");
        return os::E_FAIL;
    }
    // Unlike the standard devices, these are optional: a failure is logged and startup goes on.
    if (!g_pInputManager->InitialiseOtherDevices(framework::GetWindow())) {
        LogSystemMessageW(u"Unable to initialise DirectInput other devices.\n");
    }
    g_pSharedParticleEmitter->SetPosition({20, 20, 0});
    g_pEntityLibrary->ResetCounters();
    g_pParticleDefManager->Reset();
    g_pSecondParticleDefManager->Reset();
    if (GameLightManager* lights = GameLights()) lights->Clear();
    if (auto* camera = dynamic_cast<GameCamera*>(g_pGameCamera)) camera->SetDefaultShot();
    g_EditorPages = EditorPageTable{};
    g_pFrontEnd = new CFrontEnd;
    g_pFrontEnd->SetDefaultPages();
    // A second global for the same object, like g_pHudLink, g_pGameState and g_pFrontEndGame
    // below. These own nothing: Shutdown clears them and deletes each object through its first
    // pointer.
    g_pFrontEndPages = g_pFrontEnd;
    g_pHUD = new CHUD;
    g_pHudLink = g_pHUD;
    g_pHUD->Reset();
    g_pGame = new CGame;
    g_pGame->Reset();
    g_pGameState = g_pGame;
    g_pFrontEndGame = g_pGame;
    if (auto* events = dynamic_cast<CEventLog*>(g_pEventLog)) events->SetGameClock(GameModeClock);
    g_pBehaviourManager = new CBehaviourManager;
    g_pBehaviourManager->ClearEmitterList();
    g_pVariableList = new CVariableList;
    g_pVariableList->Clear();
    // Comes after g_pGame is set, because the game's own variables are added only when it exists.
    PointGameVariables();
    g_pSecondGameDefinitions->DestroyAll();
    // Names its file from the folder and project name as they stand at this point. Moving it below
    // the steps that set them would change which file is chosen.
    g_pSecondGameDefinitions->Reset(DefinitionFilePath(false));
    g_pVideoTexture = new CVideoTexture;
    g_pVideoTexture->Initialise();
    ResetTimeEffects();
    GameTime = 0.0f;
    AbsoluteTime = 0.0f;
    FrameCounter = 0;
    IsTimerPaused = false;
    const framework::WindowSize client = framework::GetClientSize();
    Settings.WindowWidth = client.width;
    Settings.WindowHeight = client.height;
    // The current directory becomes the project folder. With the name taken next, it forms the
    // path of the definitions file that StartProject reads, so both steps precede it.
    SetProjectFolder(u".");
    TakeProjectNameFromExecutable();
    // The project and level pages must be in their slots before StartProject, which looks them up
    // there. The table owns the pages until Shutdown deletes them.
    g_EditorPages.pages[kProjectPage] = new CProject;
    g_EditorPages.pages[kLevelEditorPage] = new CNewLevelEditor;
    g_EditorPages.pages[kLevelEditorPage]->Initialise();
    g_EditorPages.pages[kBehaviourLibraryPage] = new CBehaviourLibrary;
    StartProject();
    framework::SetConstantFrameTime(false, kIdleFrameTime);
    // Toggles only when the setting and the window disagree: FullScreen 1 with a windowed window
    // gives true == true and toggles, FullScreen 1 with a full-screen window gives true == false
    // and does not. It follows StartProject because the setting belongs to the project opened
    // there.
    if ((Settings.FullScreen != 0) == framework::IsWindowed()) framework::ToggleFullScreen();
    ZOVK_END_TRY(os::E_FAIL);
    return os::S_OK;
}

// The entity manager is created before the camera and the lights so that both can be registered
// with it as reference holders. A holder added here must be removed before it is deleted, or must
// outlive the entity manager, as the system manager does.
void CBaseGame::CreateManagers() {
    ZOVK_TRACE_AUTO("CBaseGame::CreateManagers");
    g_pInputManager = new CInputManager;
    g_pEntityLibrary = new CEntityLibrary;
    g_pParticleDefManager = new CParticleDefManager;
    g_pSecondParticleDefManager = new CParticleDefManager;
    g_pSystemManager = new CSystemManager(GameSystemKinds());
    g_pEntityManager = new CEntityManager(GameEntityKinds());
    g_pEntityManager->AddReferenceHolder(g_pSystemManager);
    g_pMeshCache = new CMeshCache;
    // The lambda reads the global at each call, so it can be installed before ModelInfoLoad
    // creates the model info manager and answers null while there is none.
    SetModelInfoLookup(
        [](int32_t id) { return g_pModelInfoManager ? g_pModelInfoManager->FindModelInfo(id) : nullptr; });
    auto* camera = new GameCamera;
    g_pGameCamera = camera;
    g_pEntityManager->AddReferenceHolder(camera);
    auto* lights = new GameLightManager;
    g_pLightManager = lights;
    // Shares the object with g_pLightManager, through which alone it is deleted.
    g_pLevelLightLink = lights;
    g_pEntityManager->AddReferenceHolder(lights);
    g_pSharedParticleEmitter = new ParticleEmitter;
    // The pool exists only while a level is prepared.
    g_pParticleEmitterPool = nullptr;
    g_pSpriteManager = new CSpriteManager;
    g_pSecondSpriteManager = new CSpriteManager;
    g_pSoundBank = new CSoundBank;
    g_pSecondSoundBank = new CSoundBank;
    g_pGameDefinitions = new CGameDefinitions(GameEntityKinds());
    g_pUpgradeSource = g_pGameDefinitions;
    g_pEventLog = new CEventLog;
    g_pSecondGameDefinitions = new CGameDefinitions(GameEntityKinds());
}

// Stores addresses, not values, so a reader of g_GameVariableValues sees the current clocks, input
// device and volume without another call.
void CBaseGame::PointGameVariables() {
    GameVariableValues& values = g_GameVariableValues;
    values.gameTime = &GameTime;
    values.absoluteTime = &AbsoluteTime;
    values.timerPaused = &IsTimerPaused;
    values.inputDevice = &InputDevice;
    values.useSensors = &g_TiltInUse;
    values.userVolume = &UserVolume;
    if (g_pGame) g_pGame->PointGameVariables();
}

void CBaseGame::TakeProjectNameFromExecutable() {
    ZOVK_TRACE_AUTO("CBaseGame::TakeProjectNameFromExecutable");
    const std::optional<std::string> path = os::ExecutablePath();
    // A missing path and a path that yields no name both end up as an empty optional, so one test
    // covers the two failures.
    const std::optional<std::u16string> name = path ? os::ProjectNameFromExecutable(*path) : std::nullopt;
    if (!name) {
        ShowStartupError(u"An error has occurred.  The project name could not be found and so the game is unable to run.");
        return;
    }
    SetProjectName(name->c_str());
    // Uses the stored copy, so the title shows the name as cut by SetProjectName.
    framework::SetWindowTitle(ProjectName);
}

// Opens the project first, since everything after depends on it; on failure no definitions are
// read and the game is not started. The definitions are then emptied and read from the project's
// own file, before the front end, the levels and the game are started in that order.
void CBaseGame::StartProject() {
    ZOVK_TRACE_AUTO("CBaseGame::StartProject");
    // The cast is unchecked, so slot kProjectPage may hold nothing but a CProject or null.
    auto* project = static_cast<CProject*>(g_EditorPages.pages[kProjectPage]);
    if (!project || !project->Open(-2, true)) {
        ShowStartupError(
            u"An error has occurred.  The game data could not be found and so the game is unable to run.");
        return;
    }
    g_pGameDefinitions->DestroyAll();
    g_pGameDefinitions->Reset(DefinitionFilePath(true));
    if (g_pFrontEnd) g_pFrontEnd->Initialise();
    if (auto* levels = dynamic_cast<CNewLevelEditor*>(g_EditorPages.pages[kLevelEditorPage])) levels->PrepareGame(false);
    EditorModeFlag = false;
    if (g_pGame) g_pGame->Start(false);
}

// The order carries the dependencies: saving comes before any deletion, objects that other globals
// also point to have those links cleared before they are deleted, and the managers go last because
// the steps above them still use some, such as the sprite manager.
void CBaseGame::Shutdown() {
    ZOVK_TRY("CBaseGame::Shutdown");
    if (g_pGame) {
        g_pGame->WriteHighScoresAtClose();
        g_pGame->WriteSavedGameAtClose();
    }
    // Must run before the loop over the editor pages, which deletes the project page.
    if (auto* project = static_cast<CProject*>(g_EditorPages.pages[kProjectPage])) project->WriteCloseSuccessful(1);
    // The pixel-exact collision test keeps no sprite frame between its calls: none to release.
    if (g_pVariableList) {
        g_pVariableList->Clear();
        delete g_pVariableList;
        g_pVariableList = nullptr;
    }
    if (g_pBehaviourManager) {
        g_pBehaviourManager->DestroyEmitters();
        delete g_pBehaviourManager;
        g_pBehaviourManager = nullptr;
    }
    if (g_pFrontEnd) {
        // Cleared before the front end shuts down, so nothing can reach it through this link while
        // it is being taken apart.
        g_pFrontEndPages = nullptr;
        g_pFrontEnd->Shutdown();
        delete g_pFrontEnd;
        g_pFrontEnd = nullptr;
    }
    if (g_pHUD) {
        g_pHUD->ReleaseAll();
        g_pHudLink = nullptr;
        delete g_pHUD;
        g_pHUD = nullptr;
    }
    if (g_pEditorLink) g_pEditorLink->Shutdown();
    if (g_pGame) {
        g_pGameState = nullptr;
        g_pFrontEndGame = nullptr;
        delete g_pGame;
        g_pGame = nullptr;
    }
    // The loop variable is a reference to the slot, so the last assignment empties the table
    // itself and not a copy.
    for (CEditorPage*& page : g_EditorPages.pages) {
        if (!page) continue;
        page->Uninitialise();
        delete page;
        page = nullptr;
    }
    if (auto* events = dynamic_cast<CEventLog*>(g_pEventLog)) events->Close();
    delete g_pEventLog;
    g_pEventLog = nullptr;
    if (g_pSpriteManager) {
        for (int32_t group : {2, 1, 0}) g_pSpriteManager->UnloadLibraryGroup(group);
    }
    if (g_pErrorLog) {
        g_pErrorLog->Close();
        delete g_pErrorLog;
        g_pErrorLog = nullptr;
    }
    DeleteManagers();
    ZOVK_END_TRY();
}

// Pointers to objects deleted here are set to null afterwards, so a later null check elsewhere
// holds and a repeated call skips those blocks.
void CBaseGame::DeleteManagers() {
    ZOVK_TRACE_AUTO("CBaseGame::DeleteManagers");
    if (g_pDXGUIManager) g_pDXGUIManager->RemoveFont();
    ReleaseFont(0);
    if (g_pDXGUIManager) g_pDXGUIManager->Terminate();
    if (g_pSharedParticleEmitter != nullptr) {
        g_pSharedParticleEmitter->Cleanup();
        delete g_pSharedParticleEmitter;
        g_pSharedParticleEmitter = nullptr;
    }
    // The list holds the addresses of the two globals, so that the loop can null the globals
    // themselves; the sprite managers, sound banks and definitions below are handled the same way.
    for (CParticleDefManager** definitions : {&g_pParticleDefManager, &g_pSecondParticleDefManager}) {
        if (*definitions == nullptr) continue;
        (*definitions)->DeleteAll();
        delete *definitions;
        *definitions = nullptr;
    }
    if (g_pEntityLibrary != nullptr) {
        g_pEntityLibrary->Clear();
        delete g_pEntityLibrary;
        g_pEntityLibrary = nullptr;
    }
    GameLightManager* lights = GameLights();
    if (lights) lights->DeleteAllLights();
    // The camera, and then the lights, are unregistered before they are deleted. Otherwise the
    // entity manager would still hold pointers to freed holders when DestroyAll runs.
    if (g_pEntityManager) g_pEntityManager->RemoveReferenceHolder(dynamic_cast<GameCamera*>(g_pGameCamera));
    delete g_pGameCamera;
    g_pGameCamera = nullptr;
    if (lights && g_pEntityManager) g_pEntityManager->RemoveReferenceHolder(lights);
    g_pLevelLightLink = nullptr;
    delete g_pLightManager;
    g_pLightManager = nullptr;
    // Goes before the system manager, which is still registered as a reference holder and so has
    // to exist while the entities are destroyed.
    if (g_pEntityManager != nullptr) {
        g_pEntityManager->DestroyAll();
        delete g_pEntityManager;
        g_pEntityManager = nullptr;
    }
    if (g_pSystemManager != nullptr) {
        g_pSystemManager->DeleteAll();
        delete g_pSystemManager;
        g_pSystemManager = nullptr;
    }
    if (g_pMeshCache != nullptr) {
        g_pMeshCache->ReleaseAll();
        delete g_pMeshCache;
        g_pMeshCache = nullptr;
    }
    if (g_pModelInfoManager != nullptr) {
        g_pModelInfoManager->DeleteAll();
        delete g_pModelInfoManager;
        g_pModelInfoManager = nullptr;
    }
    for (CSpriteManager** manager : {&g_pSpriteManager, &g_pSecondSpriteManager}) {
        if (*manager == nullptr) continue;
        (*manager)->DeleteAllSprites();
        delete *manager;
        *manager = nullptr;
    }
    for (int32_t font = 0; font < GetFontCount(); ++font) ReleaseFont(font);
    for (CSoundBank** bank : {&g_pSoundBank, &g_pSecondSoundBank}) {
        if (*bank == nullptr) continue;
        (*bank)->Clear();
        delete *bank;
        *bank = nullptr;
    }
    // Points to the same object as g_pGameDefinitions, which the loop below deletes.
    g_pUpgradeSource = nullptr;
    for (CGameDefinitions** definitions : {&g_pGameDefinitions, &g_pSecondGameDefinitions}) {
        if (*definitions == nullptr) continue;
        (*definitions)->DestroyAll();
        delete *definitions;
        *definitions = nullptr;
    }
    if (g_pInputManager != nullptr) {
        g_pInputManager->Shutdown();
        delete g_pInputManager;
        g_pInputManager = nullptr;
    }
    if (g_pAudioManager != nullptr) {
        g_pAudioManager->Shutdown();
        delete g_pAudioManager;
        g_pAudioManager = nullptr;
    }
    if (g_pVideoTexture != nullptr) {
        g_pVideoTexture->Shutdown();
        delete g_pVideoTexture;
        g_pVideoTexture = nullptr;
    }
}

// Like the data and project folder setters, passes all three folders on again, so the asset search
// gets the current set whichever one changed.
void CBaseGame::SetProgramFolder(const char16_t* folder) {
    os::CopyCutUtf16(ProgramFolder, folder);
    SetAssetFolders(ProjectFolder, DataFolder, ProgramFolder);
}

void CBaseGame::SetThumbnailFolder(const char16_t* folder) {
    os::CopyCutUtf16(LibraryFolder, folder);
    SetThumbnailCacheFolder(LibraryFolder);
}

void CBaseGame::SetDataFolder(const char16_t* folder) {
    os::CopyCutUtf16(DataFolder, folder);
    SetAssetFolders(ProjectFolder, DataFolder, ProgramFolder);
}

// Only stored: neither the asset search nor the logs are told.
void CBaseGame::SetProjectsFolder(const char16_t* folder) { os::CopyCutUtf16(ProjectsFolder, folder); }

void CBaseGame::SetProjectFolder(const char16_t* folder) {
    os::CopyCutUtf16(ProjectFolder, folder);
    // The logs lie in the project folder.
    SetLogFolder(ProjectFolder);
    SetAssetFolders(ProjectFolder, DataFolder, ProgramFolder);
}

// Takes effect at the next DefinitionFilePath call; the window title is not changed here.
void CBaseGame::SetProjectName(const char16_t* name) { os::CopyCutUtf16(ProjectName, name); }

// With folder "." and name "Demo" the path is ".\Demo.zvd". For projectOnly it is returned even if
// no such file exists; otherwise a missing file gives the program folder's zovk.zvd, whose own
// presence is not tested.
std::u16string CBaseGame::DefinitionFilePath(bool projectOnly) const {
    std::u16string path = os::FormatWide(u"%s\\%s.zvd", ProjectFolder, ProjectName);
    if (projectOnly || FileExists(path.c_str(), true)) return path;
    return os::FormatWide(u"%s\\zovk.zvd", ProgramFolder);
}

// The scale counts only while time is left: after SetSlowMotion(2, 0.5) the answer is 0.5, and
// once SlowMotionTime is 0 it is 1, whatever SlowMotionScale still holds.
float CBaseGame::GetTimeScale() const { return SlowMotionTime > 0.0f ? SlowMotionScale : 1.0f; }

void CBaseGame::SetSlowMotion(float time, float scale) {
    SlowMotionTime = time;
    SlowMotionScale = scale;
}

void CBaseGame::ResetTimeEffects() {
    MicroPauseTime = 0.0f;
    SlowMotionTime = 0.0f;
    SlowMotionScale = 1.0f;
}

os::Result CBaseGame::InitialiseModelInfo() {
    ZOVK_TRACE_AUTO("CBaseGame::InitialiseModelInfo");
    const os::Result result = ModelInfoLoad();
    if (os::Failed(result)) {
        ReportHResult(result, u"ModelInfoLoad failed.");
        return result;
    }
    // An existing log object is reused and only opened again; Shutdown closes and deletes it.
    if (!g_pErrorLog) g_pErrorLog = new CErrorLog;
    g_pErrorLog->Open();
    return os::S_OK;
}

os::Result ModelInfoLoad() {
    // The device can be created again after it was destroyed; the records stay.
    if (g_pModelInfoManager == nullptr) g_pModelInfoManager = new CModelInfoManager;
    return os::S_OK;
}

float GetElapsedTime(bool realTime) {
    const float scale = realTime || !g_pBaseGame ? 1.0f : g_pBaseGame->GetTimeScale();
    const float elapsed = framework::GetElapsedTime() * scale;
    // The limit is tested after scaling: a 1.5 s frame at scale 0.5 gives 0.75 and passes, while
    // in real time it becomes 0.0166. Without a base game the scale is 1.
    return elapsed >= 1.0f ? kLongFrameTime : elapsed;
}

namespace {
// Gives the frame time source the plain function without parameters that it is registered with,
// choosing scaled time.
float GameFrameTime() { return GetElapsedTime(false); }
}  // namespace

CBaseGame::CBaseGame() { SetFrameTimeSource(&GameFrameTime); }

CBaseGame::~CBaseGame() {
    SetFrameTimeSource(nullptr);
    ClearAssetFolders();
}

// Does nothing for a null buffer or a capacity of 0 or less, and cuts the text to fit. Outside
// editor mode on page 1 it writes "A:0, B:1" and a line break.
void FormatCrashState(char16_t* buffer, int capacity) {
    if (!buffer || capacity <= 0) return;
    const std::u16string text = os::FormatWide(u"A:%d, B:%d\n", EditorModeFlag ? 1 : 0, g_EditorPages.current);
    os::CopyCutUtf16(buffer, static_cast<size_t>(capacity), text);
}
