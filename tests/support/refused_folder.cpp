#include "tests/support/refused_folder.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace testsupport {

namespace {

bool WriteProcFile(const char* path, const std::string& text) {
    const int fd = open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    return written;
}

// An administrator's process may take mounts of its own at once; another first takes a user
// namespace in which it is the administrator.
bool EnterOwnMounts() {
    if (unshare(CLONE_NEWNS) != 0) {
        const std::string uid = std::to_string(getuid());
        const std::string gid = std::to_string(getgid());
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        WriteProcFile("/proc/self/setgroups", "deny");
        if (!WriteProcFile("/proc/self/uid_map", "0 " + uid + " 1") ||
            !WriteProcFile("/proc/self/gid_map", "0 " + gid + " 1")) {
            return false;
        }
    }
    return mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

void FillToTheLastByte(const std::filesystem::path& folder) {
    std::FILE* filler = std::fopen((folder / "filler").c_str(), "wb");
    if (filler == nullptr) return;
    const std::vector<char> block(4096, '\0');
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
    }
    // What the last block left of the space.
    setvbuf(filler, nullptr, _IONBF, 0);
    while (std::fwrite(block.data(), 1, 1, filler) == 1) {
    }
    std::fclose(filler);
}

// The bytes of the folder's files, which the full copy must hold (a sanitizer build's player alone
// is hundreds of MiB).
uintmax_t FolderBytes(const std::filesystem::path& folder) {
    uintmax_t bytes = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        if (entry.is_regular_file(error)) bytes += entry.file_size(error);
    }
    return bytes;
}

bool MountFull(const std::filesystem::path& folder) {
    // Room for the copy and its folders; the filler takes the rest.
    const std::string size = "size=" + std::to_string(FolderBytes(folder) + (8u << 20));
    // The files under the mount stay reachable through a descriptor opened before it.
    const int old = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (old < 0 || mount("tmpfs", folder.c_str(), "tmpfs", 0, size.c_str()) != 0) return false;
    std::error_code error;
    std::filesystem::copy("/proc/self/fd/" + std::to_string(old), folder, std::filesystem::copy_options::recursive,
                          error);
    close(old);
    if (error) return false;
    FillToTheLastByte(folder);
    return true;
}

}  // namespace

bool RefuseWritesIn(const std::filesystem::path& folder, Refusal how) {
    if (!EnterOwnMounts()) return false;
    if (how == Refusal::Full) return MountFull(folder);
    return mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
           mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

bool OwnMountsAllowed() {
    const ChildResult probe = RunForked([] { _exit(EnterOwnMounts() ? 0 : 1); }, 30);
    return probe.finished && probe.exited && probe.exitCode == 0;
}

}  // namespace testsupport
