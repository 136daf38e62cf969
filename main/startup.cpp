#include "main/startup.h"

#include <string>

#include "basics/error_context.h"
#include "basics/logging.h"
#include "basics/refused_logs.h"
#include "editor/editor_floor.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/gui_text.h"
#include "engine/graphics/render_target.h"
#include "engine/graphics/texture_manager.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_manager.h"
#include "engine/input/gui_input_source.h"
#include "engine/models/legacy_asset_names.h"
#include "engine/physics/physics_globals.h"
#include "engine/settings/version_rules.h"
#include "engine/toolkit_links/toolkit_assets.h"
#include "flow/base_game.h"
#include "flow/flow_globals.h"
#include "main/crash_signals.h"
#include "main/device_callbacks.h"
#include "main/device_choice.h"
#include "main/frame_resources.h"
#include "main/main_loop.h"
#include "main/sensor_state.h"
#include "main/support_addresses.h"
#include "main/window_messages.h"
#include "platform/audio/audio_log.h"
#include "platform/framework/callbacks.h"
#include "platform/framework/device_creation.h"
#include "platform/framework/framework_log.h"
#include "platform/framework/init.h"
#include "platform/framework/main_loop_guards.h"
#include "platform/framework/message_pump.h"
#include "platform/framework/options.h"
#include "platform/framework/window.h"
#include "platform/gfx/backend/backend_choice.h"
#include "platform/gfx/gfx_log.h"
#include "platform/os/executable.h"
#include "platform/os/message_box.h"
#include "platform/os/product_version.h"
#include "platform/os/registry_store.h"
#include "platform/os/shell_open.h"
#include "platform/os/text.h"
#include "platform/os/thread_affinity.h"
#include "platform/os/timing.h"
#include "platform/physics/physics_log.h"
#include "platform/physics/remote_debugger.h"
#include "platform/physics/sdk.h"

ZOVK_TRACE_SOURCE("main");

namespace {

constexpr const char16_t* kProductName = u"Quillmoor";
constexpr const char* kRegistryKey = "Software\\Morvane\\Quillmoor";
constexpr int kFallbackWidth = 1280;
constexpr int kFallbackHeight = 720;
constexpr uint32_t kAllEventClasses = 0xFFFFFFFF;
constexpr int kRemoteDebuggerPort = 5425;

void WriteToSystemLog(const char* text) { LogSystemText(text); }

// Logs that the game folder refuses go to a state folder named after the game, known from the
// program's own name before the project is read.
void NameRefusedLogsFolderAfterProject() {
    const std::optional<std::string> path = os::ExecutablePath();
    const std::optional<std::u16string> name = path ? os::ProjectNameFromExecutable(*path) : std::nullopt;
    if (name) SetRefusedLogsFolderName(*name);
}

void RegisterCallbacks() {
    framework::SetCallbackDeviceCreated(OnCreateDevice);
    framework::SetCallbackDeviceReset(OnResetDevice);
    framework::SetCallbackDeviceLost(OnLostDevice);
    framework::SetCallbackDeviceDestroyed(OnDestroyDevice);
    framework::SetCallbackMsgProc(MsgProc);
    framework::SetCallbackKeyboard(OnKeyboard);
    framework::SetCallbackFrameRender(OnFrameRender);
    framework::SetCallbackFrameMove(OnFrameMove);
}

// The title carries the product version; a new build records itself and opens its notes once.
std::u16string BuildTitleAndOpenReleaseNotes() {
    const std::optional<std::u16string> version = os::ProductVersion();
    if (!version) return kProductName;
    const std::u16string cut = CutVersionString(*version);
    const uint32_t build = BuildNumberFromVersion(cut);
    const std::optional<os::RegistryKey> existing = os::RegistryKey::Open(os::RegistryRoot::CurrentUser, kRegistryKey);
    const std::optional<uint32_t> recorded = existing ? existing->ReadDword("ZOVKVersion") : std::nullopt;
    if (ReleaseNotesDue(build, recorded)) {
        if (const std::optional<os::RegistryKey> key = os::RegistryKey::Create(os::RegistryRoot::CurrentUser, kRegistryKey)) {
            key->WriteDword("ZOVKVersion", build);
        }
        os::ShellOpen(os::FormatWide(u"%s\\Release Notes.txt", g_pBaseGame->ProgramFolder));
    }
    return WindowTitleWithVersion(kProductName, cut);
}

framework::WindowSize DeviceSize() {
    const std::optional<framework::WorkArea> area = framework::GetWorkArea();
    if (!area) return {kFallbackWidth, kFallbackHeight};
    return {area->right - area->left, area->bottom - area->top};
}

bool CreatePhysics() {
    LogSystemMessage("Initialising PhysX.\n");
    const physics::SDKDescriptor descriptor{65536, 256, 2048, 0, 0x80000000, 128, 0xFFFFFFFF};
    PhysicsSDK = physics::CreateSDK(physics::kSDKVersion, descriptor);
    if (!PhysicsSDK) {
        const std::u16string text =
            u"The Quillmoor could not find or start PhysX.  This is usually due to a problem while installing the nVidia "
            u"PhysX software.\n\nPlease try reinstalling PhysX either by reinstalling the Quillmoor or by downloading the "
            u"driver for free from " +
            os::Utf8ToUtf16(kPhysicsDownloadAddress) + u".\n\nYou can also contact Morvane Customer Support (" +
            os::Utf8ToUtf16(kSupportWebAddress) + u") for help on resolving this issue.";
        os::ShowMessageBox(framework::GetWindowTitle(), text, os::MessageBoxIcon::Error);
        LogSystemMessage("PhysX failed.  Please ensure the PhysX runtime has been installed.\n");
        return false;
    }
    if (physics::RemoteDebugger* debugger = PhysicsSDK->GetRemoteDebugger()) {
        debugger->Connect("localhost", kRemoteDebuggerPort, kAllEventClasses);
    }
    return true;
}

void ReleasePhysics() {
    if (!PhysicsSDK) return;
    if (PhysicsScene) PhysicsSDK->ReleaseScene(PhysicsScene);
    PhysicsScene = nullptr;
    physics::ReleaseSDK(PhysicsSDK);
    PhysicsSDK = nullptr;
}

void DeleteGlobalObjects() {
    delete g_pBaseGame;
    g_pBaseGame = nullptr;
    // Before the manager, whose windows it takes back.
    delete g_pEditorLink;
    g_pEditorLink = nullptr;
    delete g_pDXGUIText;
    g_pDXGUIText = nullptr;
    delete g_pTextureManager;
    g_pTextureManager = nullptr;
    // Last: its destructor ends what the game's shutdown left of the toolkit.
    delete g_pDXGUIManager;
    g_pDXGUIManager = nullptr;
    delete g_pToolkitAssetLink;
    g_pToolkitAssetLink = nullptr;
}

void Teardown() {
    while (framework::GetWindow()) {
        framework::SendCloseMessage(framework::GetWindow());
        os::Sleep(100);
    }
    StopSensor();
    EndSystemLog();
    for (CRenderTarget** target : {&ReflectionRenderTarget, &PIPRenderTarget, &LevelRenderTarget, &TextScaleRenderTarget}) {
        DeleteRenderTarget(*target);
    }
    DeleteGlobalObjects();
    ReleasePhysics();
}

int FailStartup(const char* message) {
    if (message) LogSystemMessage("%s", message);
    FatalShutdown();
    // A start-up that failed must not end the process as a successful run does.
    if (framework::GetExitCode() == 0) framework::SetExitCode(1);
    return framework::Shutdown();
}

// Steps after the framework is up; false when start-up must take the fatal path.
bool StartGame() {
    const std::u16string title = BuildTitleAndOpenReleaseNotes();
    os::SetMainWindowTitle(title);
    LogSystemMessageW(u"%s", title.c_str());
    LogSystemMessage("\n");
    LogSystemMessage("Creating window.\n");
    framework::CreateWindow(title);
    StartSensor(framework::GetWindow());
    framework::SetPossibleVertexProcessing(true, true, true, true);
    const framework::WindowSize size = DeviceSize();
    LogSystemMessage("Creating a windowed device with width %d and height %d.\n", size.width, size.height);
    const os::Result device = framework::CreateDevice(0, true, size.width, size.height, IsDeviceAcceptable, ModifyDeviceSettings);
    if (ReportHResult(device, u"CreateDevice failed.")) return false;
    // Pinned once the device and its driver's threads exist, which would otherwise take the pin
    // with them: a software driver draws on every processor. The pin was for a steady clock, and
    // the monotonic clock is steady on every processor.
    os::SetCurrentThreadAffinityMask(1);
    if (!CreatePhysics()) return false;
    CheckForSensors();
    LogSystemMessage("Initialising BaseGame.\n");
    const os::Result game = g_pBaseGame->Initialise();
    return !ReportHResult(game, u"BaseGame initialise failed.");
}

}  // namespace

bool InitApp() {
    ZOVK_TRACE_AUTO("InitApp");
    // The window procedure routes keys to it from the first message on.
    if (!g_pDXGUIManager) g_pDXGUIManager = new CDXGUIManager;
    SetGuiInputSource(InputManagerGuiSource());
    if (!g_pToolkitAssetLink) g_pToolkitAssetLink = new CToolkitAssets;
    g_pTextureManager = new CTextureManager;
    g_pTextureManager->SetLegacyNameHook(UpdateLegacyTextureName);
    g_pDXGUIText = new CDXGUIText;
    g_pBaseGame = new CBaseGame;
    // The flow reaches the editor floor only through it; the player makes no pane window, so
    // what it asks of the panes builds nothing.
    if (!g_pEditorLink) g_pEditorLink = new EditorFloor;
    g_pBaseGame->SetDataFolder(u"");
    g_pBaseGame->SetDataFolder(u".\\");
    g_pBaseGame->SetProjectsFolder(u".\\");
    g_pBaseGame->SetProjectFolder(u".\\");
    const std::u16string projects = os::FormatWide(u"%s\\Projects\\", g_pBaseGame->DataFolder);
    g_pBaseGame->SetProjectsFolder(projects.c_str());
    g_pBaseGame->SetProjectFolder(projects.c_str());
    g_pBaseGame->SetProgramFolder(u".\\");
    g_pBaseGame->SetThumbnailFolder(u".\\");
    g_pBaseGame->SetProjectFolder(g_pBaseGame->ProjectsFolder);
    g_pBaseGame->SetProjectName(u"zovk");
    // The logs belong in the folder the game is played from, which the base game makes its
    // project folder; the projects sub-folder seldom exists, and the start banner would be lost.
    NameRefusedLogsFolderAfterProject();
    SetLogFolder(u".");
    StartSystemLog();
    framework::SetPossibleVertexProcessing(true, true, true, true);
    ReleaseFrameResources();
    return g_pBaseGame != nullptr;
}

void FatalShutdown() {
    ZOVK_TRACE_AUTO("FatalShutdown");
    if (g_pBaseGame) g_pBaseGame->Shutdown();
    EndSystemLog();
    DeleteGlobalObjects();
    ReleasePhysics();
    const std::u16string text =
        u"An error occurred and the Quillmoor has had to close down.  Information on this error can be found in the "
        u"file systemlog.txt\nPlease contact Morvane Customer Support (" +
        os::Utf8ToUtf16(kSupportWebAddress) + u") for help on resolving this error.";
    os::ShowMessageBox(u"Quillmoor", text, os::MessageBoxIcon::Error);
}

int RunPlayer(int argc, const char* const* argv) {
    if (framework::HandleHelpOption(argc, argv)) return 0;
    InstallCrashSignalHandlers();
    framework::SetCommandLine(argc, argv);
    framework::SetDefaultGraphicsBackend(gfx::Backend::OpenGL);
    framework::SetLogSink(WriteToSystemLog);
    physics::SetLogSink(WriteToSystemLog);
    gfx::SetLogSink(WriteToSystemLog);
    // Before the first use of the sound libraries, which would write to standard error.
    audio::SetLogSink(WriteToSystemLog);
    os::SetRegistryLogSink(WriteToSystemLog);
    RegisterCallbacks();
    framework::SetCursorSettings(true, true);
    if (!InitApp()) return FailStartup("InitApp failed.  Exiting the Quillmoor.\n");
    framework::Init(true, true, false, true);
    if (!StartGame()) return FailStartup(nullptr);
    MainLoop();
    Teardown();
    return framework::Shutdown();
}
