#include "platform/os/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

}  // namespace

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
