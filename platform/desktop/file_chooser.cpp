#include "platform/desktop/file_chooser.h"

#include <sys/stat.h>

#include <filesystem>

#include "platform/desktop/file_uri.h"
#include "platform/desktop/portal_request.h"
#include "platform/desktop/session_bus.h"

namespace desktop {

namespace {

// A portal that keeps answering with choices the rules refuse must not hold the game for ever.
constexpr int kMostAttempts = 16;

bool IsFile(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsFolder(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

bool HasExtension(const std::string& path) { return NameOf(path).find('.') != std::string::npos; }

// A name given without an extension takes the default one; opening keeps a file that exists
// without one.
std::string WithDefaultExtension(const std::string& path, const FileChooserRequest& request) {
    if (request.defaultExtension.empty() || HasExtension(path)) return path;
    const std::string extended = path + "." + request.defaultExtension;
    if (!request.save && (IsFile(path) || !IsFile(extended))) return path;
    return extended;
}

void Refuse(const FileChooserRequest& request, const std::string& path, ChoiceProblem problem) {
    if (request.refuse) request.refuse(path, problem);
}

// Whether the rules take the choice; a refused choice has been told to the user.
bool Acceptable(const FileChooserRequest& request, const std::string& path) {
    if (!request.save && request.fileMustExist && !IsFile(path)) {
        Refuse(request, path, ChoiceProblem::FileNotFound);
        return false;
    }
    if (request.save && request.folderMustExist && !IsFolder(FolderOf(path))) {
        Refuse(request, path, ChoiceProblem::FolderNotFound);
        return false;
    }
    if (request.save && request.askBeforeReplacing && IsFile(path)) {
        return request.confirmReplace && request.confirmReplace(path);
    }
    return true;
}

std::optional<std::string> Choose(GDBusConnection* connection, GMainContext* context, FileChooserRequest& request) {
    for (int attempt = 0; attempt < kMostAttempts; ++attempt) {
        const std::optional<std::string> uri = AskPortal(connection, context, request);
        if (!uri) return std::nullopt;
        const std::optional<std::string> chosen = PathFromFileUri(*uri);
        if (!chosen) return std::nullopt;
        const std::string path = WithDefaultExtension(*chosen, request);
        if (Acceptable(request, path)) return path;
        // The dialog comes back where the user was.
        request.folder = FolderOf(path);
        request.fileName = NameOf(path);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ChooseFile(FileChooserRequest request) {
    // The portal runs in a process of its own, where a relative folder means nothing.
    if (!request.folder.empty()) {
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(request.folder, error);
        request.folder = error ? std::string() : absolute.lexically_normal().string();
    }
    GMainContext* context = g_main_context_new();
    // The connection and everything it dispatches belong to this context alone, so the game's
    // own loops are never entered.
    g_main_context_push_thread_default(context);
    std::optional<std::string> chosen;
    {
        const SessionBus bus;
        if (bus.Connection() != nullptr) chosen = Choose(bus.Connection(), context, request);
    }
    while (g_main_context_pending(context)) g_main_context_iteration(context, FALSE);
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
    return chosen;
}

}  // namespace desktop
