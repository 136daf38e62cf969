/*
 * Finds the path of a ".qdp" project file, reads it and makes it the running project. Open turns
 * an index into a path, Load puts a progress window around the work, and LoadFile reads the
 * contents and applies them. The order in LoadFile matters: the project folder, the settings and
 * the name are in place before LoadParts runs, because the part loaders build their file paths
 * from that folder and name.
 */
#include <optional>
#include <vector>

#include "basics/data/binary_reader.h"
#include "basics/data/damage_log.h"
#include "basics/error_context.h"
#include "basics/logging.h"
#include "flow/flow_globals.h"
#include "flow/project/progress_bar_window.h"
#include "flow/project/project.h"
#include "flow/project/project_file.h"
#include "platform/framework/window.h"
#include "platform/os/file.h"
#include "platform/os/message_box.h"
#include "platform/os/printable_name.h"
#include "platform/os/text.h"
#include "platform/os/text_cut.h"

ZOVK_TRACE_SOURCE("project");

namespace {

constexpr size_t kInvalidFileMessageLimit = 512;

// The folder of a path with its trailing backslash; nothing when the path names no folder.
std::optional<std::u16string> FolderOf(const std::u16string& path) {
    const size_t slash = path.find_last_of(u"\\/");
    if (slash == std::u16string::npos) return std::nullopt;
    // The backslash is added whatever separator was found: "C:\Games\Foo\Foo.qdp" gives
    // "C:\Games\Foo\", and "Games/Foo.qdp" gives "Games\".
    return path.substr(0, slash) + u"\\";
}

void StoreLists(const ProjectFileContents& contents) {
    for (int32_t list = 0; list < kProjectStringLists; ++list) {
        auto& table = g_ProjectStrings.lists[static_cast<size_t>(list)];
        // Emptied first, so a list shorter than the previous project's leaves none of the old
        // strings behind it.
        table.fill(u"");
        const auto& read = contents.lists[static_cast<size_t>(list)];
        std::copy(read.begin(), read.end(), table.begin());
    }
}

}  // namespace

// An index of -1 opens a file the user chooses, -2 reads the current project again from its own
// folder, and 0 or more picks from g_ProjectList, where the entry "Foo" becomes "Foo\Foo.qdp"
// under the projects folder. Other values fail without touching the project.
bool CProject::Open(int32_t index, bool startup) {
    ZOVK_TRACE_AUTO("CProject::Open");
    if (!g_pBaseGame) return false;
    if (index == -1) return OpenChosenFile(startup);
    if (index == -2) {
        return Load(os::FormatWide(u"%s\\%s.qdp", g_pBaseGame->ProjectFolder, g_pBaseGame->ProjectName), startup);
    }
    if (index < 0 || index >= static_cast<int32_t>(g_ProjectList.size())) return false;
    const char16_t* name = g_ProjectList[static_cast<size_t>(index)].c_str();
    return Load(os::FormatWide(u"%s\\%s\\%s.qdp", g_pBaseGame->ProjectsFolder, name, name), startup);
}

bool CProject::Load(const std::u16string& path, bool startup, const char16_t* replacementName) {
    ZOVK_TRACE_AUTO("CProject::Load");
    ProgressBarWindow progress;
    // The window lives on this stack frame, so m_progress may point to it just while LoadFile runs
    // and is cleared before the return; StepProgress does nothing once it is null.
    m_progress = &progress;
    const bool read = LoadFile(path, startup, replacementName);
    m_progress = nullptr;
    return read;
}

bool CProject::LoadFile(const std::u16string& path, bool startup, const char16_t* replacementName) {
    StepProgress();
    const std::optional<std::vector<uint8_t>> bytes = os::ReadWholeFile(path);
    if (!bytes) {
        const std::string narrowPath = os::Utf16ToUtf8(os::PrintableName(path));
        LogSystemMessage("Error: %s\n", "Unable to open project file");
        LogSystemMessage("Error: %s\n", narrowPath.c_str());
        LogUserEvent("Unable to open project file %s", narrowPath.c_str());
        return false;
    }
    CBinaryReader file(*bytes);
    CDamageLog damage(path);
    file.SetDamageLog(&damage);
    ProjectFileContents contents;
    const ProjectFileResult result = ReadProjectFile(file, contents);
    // A failed read can still change state: past a good header the string lists are replaced, and
    // a bad trailer also hands over m_settings. The folder, the name and the loaded parts stay
    // those of the previous project.
    if (result != ProjectFileResult::BadHeader) StoreLists(contents);
    if (result == ProjectFileResult::BadTrailer) m_settings = contents.settings;
    if (result != ProjectFileResult::Read) {
        ReportInvalidFile(path);
        return false;
    }
    for (int32_t step = 0; step < 4; ++step) StepProgress();
    m_settings = contents.settings;
    if (const std::optional<std::u16string> folder = FolderOf(path); folder && g_pBaseGame) {
        g_pBaseGame->SetProjectFolder(folder->c_str());
        if (!startup) WriteCloseSuccessful(0);
        // The running window keeps its size through the change of settings. With a 1280x720 window
        // and a file that says 1920x1080, the base game stays at 1280x720 while m_settings holds
        // 1920x1080.
        const ProjectSettings window = g_pBaseGame->Settings;
        g_pBaseGame->Settings = m_settings;
        g_pBaseGame->Settings.WindowWidth = window.WindowWidth;
        g_pBaseGame->Settings.WindowHeight = window.WindowHeight;
    }
    // A replacement name wins over the one stored in the file. If the name is refused the old one
    // stays, and loading goes on.
    TakeProjectName(replacementName ? std::u16string(replacementName) : contents.name);
    LoadParts(true);
    return true;
}

void CProject::ReportInvalidFile(const std::u16string& path) const {
    std::string message = os::FormatNarrow(
        "%s is not a valid Quillmoor file, or could not be read.\nPlease check you have selected the correct file.",
        os::Utf16ToUtf8(os::PrintableName(path)).c_str());
    if (message.size() > kInvalidFileMessageLimit) message = os::CutUtf8(std::move(message), kInvalidFileMessageLimit);
    // Passed as an argument, not as the format, so a percent sign in the path is printed as it is.
    LogUserEvent("%s", message.c_str());
    os::ShowMessageBox(framework::GetWindowTitle(), os::Utf8ToUtf16(message), os::MessageBoxIcon::Error);
}

void CProject::TakeProjectName(const std::u16string& name) const {
    if (!g_pBaseGame) return;
    // Every path the game reads and writes starts from the name: one that could leave the
    // project's folder is refused.
    if (!IsSafeProjectName(name)) {
        LogSystemMessage("Error: the project name %s could leave the project folder; %s is kept.\n",
                         os::Utf16ToUtf8(os::PrintableName(name)).c_str(),
                         os::Utf16ToUtf8(os::PrintableName(g_pBaseGame->ProjectName)).c_str());
        return;
    }
    g_pBaseGame->SetProjectName(name.c_str());
    framework::SetWindowTitle(g_pBaseGame->ProjectName);
}
