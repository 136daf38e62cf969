#include "platform/os/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/os/native_path.h"

namespace os {

namespace {

bool WriteAll(ReplaceSteps& steps, int fd, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        const long written = steps.Write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0 || static_cast<size_t>(written) > bytes.size()) return false;
        bytes = bytes.subspan(static_cast<size_t>(written));
    }
    return true;
}

// The folder itself is synced too, so the rename survives a power loss.
void SyncFolderOf(const std::string& target) {
    const size_t slash = target.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash == 0 ? 1 : slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

constexpr size_t kTemporarySuffix = 7;  // '.' and the six characters mkstemp fills in

bool IsTemporaryOf(const std::string& name, const std::string& targetName) {
    if (name.size() != targetName.size() + kTemporarySuffix || name.compare(0, targetName.size(), targetName) != 0 ||
        name[targetName.size()] != '.') {
        return false;
    }
    return std::all_of(name.begin() + static_cast<ptrdiff_t>(targetName.size()) + 1, name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

size_t RemoveUnfinishedReplacements(std::u16string_view path) { return RemoveUnfinishedReplacementsOf(NativePath(path)); }

size_t RemoveUnfinishedReplacementsOf(const std::string& nativeTarget) {
    if (nativeTarget.empty() || nativeTarget.back() == '/') return 0;
    const std::filesystem::path target(nativeTarget);
    const std::string targetName = target.filename().string();
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    size_t removed = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code ignored;
        if (IsTemporaryOf(name, targetName) && it->is_regular_file(ignored) && !it->is_symlink(ignored) &&
            std::filesystem::remove(it->path(), ignored)) {
            ++removed;
        }
    }
    return removed;
}

long ReplaceSteps::Write(int fd, const uint8_t* data, size_t size) { return ::write(fd, data, size); }

bool ReplaceSteps::Sync(int fd) { return ::fsync(fd) == 0; }

bool ReplaceSteps::Rename(const char* from, const char* to) { return ::rename(from, to) == 0; }

bool ReplaceFile(std::u16string_view path, std::span<const uint8_t> bytes) {
    ReplaceSteps steps;
    return ReplaceFile(path, bytes, steps);
}

bool ReplaceFile(std::u16string_view path, std::span<const uint8_t> bytes, ReplaceSteps& steps) {
    const std::string target = NativePath(path);
    if (target.empty() || target.back() == '/') return false;
    std::string temporary = target + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return false;
    ::fchmod(fd, 0644);
    bool written = WriteAll(steps, fd, bytes) && steps.Sync(fd);
    written = ::close(fd) == 0 && written;
    if (written && steps.Rename(temporary.c_str(), target.c_str())) {
        SyncFolderOf(target);
        return true;
    }
    ::unlink(temporary.c_str());
    return false;
}

}  // namespace os
