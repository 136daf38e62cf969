#include "platform/os/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/os/native_path.h"

namespace os {

namespace {

constexpr std::string_view kTemporaryMark = ".zovk-unfinished-";
constexpr size_t kRandomPart = 6;  // the characters mkstemp fills in

// The step's errno; a step that failed without one (a write of no bytes) counts as an I/O error.
int LastError() { return errno != 0 ? errno : EIO; }

int WriteAll(ReplaceSteps& steps, int fd, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        errno = 0;
        const long written = steps.Write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0 || static_cast<size_t>(written) > bytes.size()) return LastError();
        bytes = bytes.subspan(static_cast<size_t>(written));
    }
    return 0;
}

// The folder itself is synced too, so the rename survives a power loss.
void SyncFolderOf(const std::string& target) {
    const int fd = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool IsTemporaryOf(const std::string& name, const std::string& targetName) {
    const std::string prefix = UnfinishedReplacementPrefix(targetName);
    if (name.size() != prefix.size() + kRandomPart || !name.starts_with(prefix)) return false;
    return std::all_of(name.begin() + static_cast<ptrdiff_t>(prefix.size()), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

Replacement Replace(const std::string& target, std::span<const uint8_t> bytes, ReplaceSteps& steps) {
    if (target.empty() || target.back() == '/') return {ENOENT};
    std::string temporary = UnfinishedReplacementPrefix(target) + std::string(kRandomPart, 'X');
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return {LastError()};
    ::fchmod(fd, 0644);
    int error = WriteAll(steps, fd, bytes);
    errno = 0;
    if (error == 0 && !steps.Sync(fd)) error = LastError();
    if (::close(fd) != 0 && error == 0) error = LastError();
    errno = 0;
    if (error == 0 && !steps.Rename(temporary.c_str(), target.c_str())) error = LastError();
    if (error == 0) {
        SyncFolderOf(target);
        return {};
    }
    ::unlink(temporary.c_str());
    return {error};
}

}  // namespace

std::string Replacement::Reason() const { return error == 0 ? std::string() : std::strerror(error); }

std::string UnfinishedReplacementPrefix(const std::string& targetName) {
    return targetName + std::string(kTemporaryMark);
}

size_t RemoveUnfinishedReplacements(std::u16string_view path) { return RemoveUnfinishedReplacementsOf(NativePath(path)); }

size_t RemoveUnfinishedReplacementsOf(const std::string& nativeTarget) {
    if (nativeTarget.empty() || nativeTarget.back() == '/') return 0;
    // Under the lock no live writer is between its temporary file and the rename: what is left
    // was a writer killed there. Held elsewhere, a writer is at work and its file must stay.
    const FolderLock lock(FolderOf(nativeTarget), FolderLock::Wait::Never);
    if (!lock.Held()) return 0;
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

Replacement ReplaceFile(std::u16string_view path, std::span<const uint8_t> bytes) {
    ReplaceSteps steps;
    return ReplaceFile(path, bytes, steps);
}

Replacement ReplaceFile(std::u16string_view path, std::span<const uint8_t> bytes, ReplaceSteps& steps) {
    const std::string target = NativePath(path);
    // Not held, the write goes on: a folder that cannot be opened cannot be listed by a clean-up
    // either, and where the file system takes no locks no clean-up can take one and remove.
    const FolderLock lock(FolderOf(target), FolderLock::Wait::UntilFree);
    return Replace(target, bytes, steps);
}

Replacement ReplaceFileHoldingLock(const FolderLock&, const std::string& nativeTarget, std::span<const uint8_t> bytes) {
    ReplaceSteps steps;
    return Replace(nativeTarget, bytes, steps);
}

}  // namespace os
