/*
 * Keeps log text that its own folder refused by writing it to a copy in the state folder.
 * WriteRefusedLog marks the path as moved, tries the copy through WriteInStateFolder and prints a
 * notice the first time a folder refuses or a log is lost. IsLogMoved answers from the same marks
 * until ForgetMovedLogs clears them. One mutex guards the sets and the folder name.
 */
#include "basics/refused_logs.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>

#include "platform/os/base_folders.h"
#include "platform/os/file.h"
#include "platform/os/native_path.h"
#include "platform/os/printable_name.h"
#include "platform/os/text.h"

namespace {

std::mutex g_mutex;
// Lets IsLogMoved answer without taking the lock while no log has been refused.
std::atomic<bool> g_anyMoved{false};
// The refused logs by their path as given, the state folder's copies started this run, and the
// refused logs (by their normal native path) told lost.
std::set<std::u16string> g_moved;
std::set<std::string> g_started;
std::set<std::string> g_lost;
// The refusing folders standard error was told of.
std::set<std::string> g_toldFolders;
std::u16string g_folderName = u"zovk";

std::optional<std::filesystem::path> StateFolder() {
    const std::optional<std::string> base = os::UserBaseFolder("XDG_STATE_HOME", ".local/state");
    if (!base) return std::nullopt;
    std::lock_guard lock(g_mutex);
    return std::filesystem::path(*base) / os::Utf16ToUtf8(g_folderName);
}

// Needs g_mutex held by the caller, since it reads and changes g_started.
bool WriteInStateFolder(const std::filesystem::path& folder, const std::string& name, std::string_view text,
                        LogWrite how) {
    std::error_code error;
    // A failure here is not checked, because the write below then fails and reports it.
    std::filesystem::create_directories(folder, error);
    const std::string copy = (folder / name).string();
    const bool fresh = !g_started.contains(copy);
    // Append counts only once a copy was started in this run. A failed write leaves the copy
    // unstarted, so the next attempt replaces the old contents too.
    if (!os::WriteNativeText(copy, text, how == LogWrite::Append && !fresh)) return false;
    g_started.insert(copy);
    return true;
}

void Tell(const std::string& text) {
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
}

}  // namespace

bool IsLogMoved(const std::u16string& path) {
    if (!g_anyMoved.load()) return false;
    std::lock_guard lock(g_mutex);
    return g_moved.contains(path);
}

bool WriteRefusedLog(const std::u16string& path, std::string_view text, LogWrite how) {
    const std::filesystem::path native = std::filesystem::path(os::NativePath(path)).lexically_normal();
    // Must come before the lock: StateFolder takes g_mutex itself, and a std::mutex cannot be
    // locked twice by one thread.
    const std::optional<std::filesystem::path> folder = StateFolder();
    std::lock_guard lock(g_mutex);
    g_moved.insert(path);
    g_anyMoved = true;
    if (folder && WriteInStateFolder(*folder, native.filename().string(), text, how)) {
        std::error_code error;
        const std::filesystem::path refused = std::filesystem::absolute(native, error).parent_path();
        if (g_toldFolders.insert(refused.string()).second) {
            Tell("The logs cannot be written in " + os::PrintableText(refused.string()) +
                 ": they are written in " + os::PrintableText(folder->string()) + " instead.\n");
        }
        return true;
    }
    // The normalised path is the key, so "logs/./a.txt" and "logs/a.txt" give one notice.
    if (g_lost.insert(native.string()).second) {
        Tell("Cannot write the log " + os::Utf16ToUtf8(os::PrintableName(path)) +
             ": its lines are lost while it cannot be written.\n");
    }
    return false;
}

void SetRefusedLogsFolderName(const std::u16string& name) {
    std::lock_guard lock(g_mutex);
    g_folderName = name;
}

// g_started stays, so a copy begun earlier in the run is appended to and not wiped.
void ForgetMovedLogs() {
    std::lock_guard lock(g_mutex);
    g_moved.clear();
    g_anyMoved = false;
}
