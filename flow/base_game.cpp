#include "flow/base_game.h"

#include <algorithm>
#include <optional>
#include <string>

#include "app/app_globals.h"
#include "app/error_context.h"
#include "app/error_log.h"
#include "app/frame_time.h"
#include "app/logging.h"
#include "flow/flow_globals.h"
#include "flow/project.h"
#include "platform/framework/stats.h"
#include "platform/framework/timing.h"
#include "platform/framework/message_pump.h"
#include "platform/framework/window.h"
#include "platform/os/crt_random.h"
#include "platform/os/executable.h"
#include "platform/os/message_box.h"
#include "platform/os/text.h"
#include "platform/os/timing.h"

ZOVK_TRACE_SOURCE("basegame");

namespace {

constexpr float kUpdateFrameTime = 0.01665f;
constexpr float kIdleFrameTime = 0.0333f;
constexpr float kLongFrameTime = 0.0166f;
constexpr int kProjectPage = 0;

template <size_t N>
void CopyCut(char16_t (&field)[N], const char16_t* text) {
    const size_t length = std::min(os::Utf16Length(text), N - 1);
    std::copy_n(text ? text : u"", length, field);
    field[length] = u'\0';
}

void ShowStartupError(const char16_t* text) {
    os::ShowMessageBox(u"Error", text, os::MessageBoxIcon::Error);
    EditorModeFlag = false;
    framework::SendCloseMessage(framework::GetWindow());
}

}  // namespace

os::Result CBaseGame::Initialise() {
    ZOVK_TRY("CBaseGame::Initialise");
    LogSystemText(framework::GetFrameStats() + "\n");
    LogSystemText(framework::GetDeviceStats() + "\n");
    CreateManagers();
    Settings.AlternateCameraAxis = 0;
    Settings.ShowFrameStats = 0;
    Settings.LevelRenderOption = 0;
    os::SeedRandom(os::TimeGetTime());
    // SEAM: the audio manager's initialise (failing with "Unable to create Audio Manager.\n")
    // and its master volume from UserVolume.
    // SEAM: the input manager's user "Player1" and its standard and other devices.
    // SEAM: the shared particle emitter at (20, 20, 0), the libraries' counts, the game
    // lights and the camera's default shot.
    g_EditorPages = EditorPageTable{};
    // SEAM: the front end, HUD, game state, behaviour manager and variable list with their
    // resets; the second game definitions; the video texture.
    ResetTimeEffects();
    GameTime = 0.0f;
    AbsoluteTime = 0.0f;
    FrameCount = 0;
    IsTimerPaused = false;
    const framework::WindowSize client = framework::GetClientSize();
    Settings.WindowWidth = client.width;
    Settings.WindowHeight = client.height;
    SetProjectFolder(u".");
    TakeProjectNameFromExecutable();
    g_EditorPages.pages[kProjectPage] = new CProject;
    // SEAM: page 2, the level container, with its initialise, and page 4, the behaviour library.
    StartProject();
    framework::SetConstantFrameTime(false, kIdleFrameTime);
    if ((Settings.FullScreen != 0) == framework::IsWindowed()) framework::ToggleFullScreen();
    ZOVK_END_TRY(os::E_FAIL);
    return os::S_OK;
}

void CBaseGame::CreateManagers() {
    ZOVK_TRACE_AUTO("CBaseGame::CreateManagers");
    // SEAM: the input manager, entity library, particle definitions, system and entity
    // managers, mesh cache, game camera and light manager, sprite manager, sound bank, game
    // definitions, event log and their second instances are created here, in that order.
}

void CBaseGame::TakeProjectNameFromExecutable() {
    ZOVK_TRACE_AUTO("CBaseGame::TakeProjectNameFromExecutable");
    const std::optional<std::string> path = os::ExecutablePath();
    const std::optional<std::u16string> name = path ? os::ProjectNameFromExecutable(*path) : std::nullopt;
    if (!name) {
        ShowStartupError(u"An error has occurred.  The project name could not be found and so the game is unable to run.");
        return;
    }
    SetProjectName(name->c_str());
    framework::SetWindowTitle(ProjectName);
}

void CBaseGame::StartProject() {
    ZOVK_TRACE_AUTO("CBaseGame::StartProject");
    // SEAM: opening the project named by ProjectFolder and ProjectName and loading its parts,
    // then the game definitions, the front end's sprites, the game's preparation and the
    // menu; a project that cannot be opened shows "An error has occurred.  The game data
    // could not be found and so the game is unable to run." through ShowStartupError.
    LogSystemMessage("Project loading is not built yet: nothing to play.\n");
    EditorModeFlag = false;
}

void CBaseGame::Shutdown() {
    ZOVK_TRY("CBaseGame::Shutdown");
    if (auto* project = static_cast<CProject*>(g_EditorPages.pages[kProjectPage])) project->WriteCloseSuccessful(1);
    // SEAM: the pixel-collision sprite frame; the variable list, behaviour emitters, front end
    // and HUD with their releases; the editor-only objects and the popup choosers.
    for (CEditorPage*& page : g_EditorPages.pages) {
        if (!page) continue;
        page->Uninitialise();
        delete page;
        page = nullptr;
    }
    // SEAM: the event log and the sprite library groups 2, 1 and 0.
    if (g_pErrorLog) {
        g_pErrorLog->Close();
        delete g_pErrorLog;
        g_pErrorLog = nullptr;
    }
    DeleteManagers();
    ZOVK_END_TRY();
}

void CBaseGame::DeleteManagers() {
    ZOVK_TRACE_AUTO("CBaseGame::DeleteManagers");
    // SEAM: the GUI toolkit's fonts and manager, the shared particle emitter, particle
    // definitions and entity libraries, game lights, camera and light manager, entities and
    // systems, mesh cache and model information, sprites, sound banks, game definitions, the
    // input manager, the audio manager and the video texture are released here, in that order.
}

void CBaseGame::Update() {
    ZOVK_TRACE_AUTO("CBaseGame::Update");
    framework::SetConstantFrameTime(true, kUpdateFrameTime);
    // SEAM: the numbered steps of the frame (input, behaviours, front end, HUD, game state,
    // audio, systems and entities, level map, camera, collisions, physics and the clocks).
}

void CBaseGame::SetProgramFolder(const char16_t* folder) { CopyCut(ProgramFolder, folder); }
void CBaseGame::SetThumbnailFolder(const char16_t* folder) { CopyCut(LibraryFolder, folder); }
void CBaseGame::SetDataFolder(const char16_t* folder) { CopyCut(DataFolder, folder); }
void CBaseGame::SetProjectsFolder(const char16_t* folder) { CopyCut(ProjectsFolder, folder); }

void CBaseGame::SetProjectFolder(const char16_t* folder) {
    CopyCut(ProjectFolder, folder);
    // The logs lie in the project folder.
    SetLogFolder(ProjectFolder);
}

void CBaseGame::SetProjectName(const char16_t* name) { CopyCut(ProjectName, name); }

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
    if (!g_pErrorLog) g_pErrorLog = new CErrorLog;
    g_pErrorLog->Open();
    return os::S_OK;
}

os::Result ModelInfoLoad() {
    // SEAM: creates the model-information manager and stores it in its global pointer.
    return os::S_OK;
}

float GetElapsedTime(bool realTime) {
    const float scale = realTime || !g_pBaseGame ? 1.0f : g_pBaseGame->GetTimeScale();
    const float elapsed = framework::GetElapsedTime() * scale;
    return elapsed >= 1.0f ? kLongFrameTime : elapsed;
}

float GetFrameTime() { return GetElapsedTime(false); }

void FormatCrashState(char16_t* buffer, int capacity) {
    if (!buffer || capacity <= 0) return;
    const std::u16string text = os::FormatWide(u"A:%d, B:%d\n", EditorModeFlag ? 1 : 0, g_EditorPages.current);
    const size_t length = std::min(text.size(), static_cast<size_t>(capacity - 1));
    std::copy_n(text.begin(), length, buffer);
    buffer[length] = u'\0';
}
