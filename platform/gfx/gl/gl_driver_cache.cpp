#include "platform/gfx/gl/gl_driver_cache.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace gfx {

namespace {

// The driver's index of the shaders it keeps: a count, then 65536 keys of 20 bytes. It maps the
// file whole and writes through the mapping as it compiles.
constexpr off_t kIndexBytes = 8 + 65536 * 20;
constexpr const char* kIndexName = "index";
constexpr const char* kDisableVariable = "MESA_SHADER_CACHE_DISABLE";
constexpr const char* kCacheName = "mesa_shader_cache";

std::optional<std::filesystem::path> Variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] == '\0') return std::nullopt;
    return std::filesystem::path(value);
}

bool IsOn(const char* value) {
    for (const char* on : {"1", "t", "true", "y", "yes"}) {
        if (strcasecmp(value, on) == 0) return true;
    }
    return false;
}

// The driver takes the account's home folder, not $HOME.
std::optional<std::filesystem::path> AccountHome() {
    std::vector<char> buffer(4096);
    passwd entry{};
    passwd* found = nullptr;
    while (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE && buffer.size() < (1u << 20)) {
        buffer.resize(buffer.size() * 2);
    }
    if (found == nullptr || found->pw_dir == nullptr || found->pw_dir[0] == '\0') return std::nullopt;
    return std::filesystem::path(found->pw_dir);
}

std::string Reason(int error) { return std::strerror(error); }

// The index at the size the driver maps with every block of it on the disk, so that the driver's
// writes through the mapping never need room the disk may no longer have (it would end the process
// with SIGBUS). What an index holds already is kept; one made here and not made whole is removed.
std::optional<std::string> HoldIndex(const std::filesystem::path& folder) {
    const std::filesystem::path index = folder / kIndexName;
    const bool existed = ::access(index.c_str(), F_OK) == 0;
    const int fd = ::open(index.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return Reason(errno);
    const int held = posix_fallocate(fd, 0, kIndexBytes);
    ::close(fd);
    if (held == 0) return std::nullopt;
    if (!existed) ::unlink(index.c_str());
    return Reason(held);
}

}  // namespace

std::optional<std::filesystem::path> DriverShaderCacheFolder() {
    const char* disabled = std::getenv(kDisableVariable);
    if (disabled != nullptr && IsOn(disabled)) return std::nullopt;
    if (std::optional<std::filesystem::path> folder = Variable("MESA_SHADER_CACHE_DIR")) return *folder / kCacheName;
    if (std::optional<std::filesystem::path> cache = Variable("XDG_CACHE_HOME")) return *cache / kCacheName;
    if (std::optional<std::filesystem::path> home = AccountHome()) return *home / ".cache" / kCacheName;
    return std::nullopt;
}

std::optional<std::string> DriverCacheFolderFault(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return error.message();
    return HoldIndex(folder);
}

std::optional<std::string> TurnOffDriverCacheWithoutRoom() {
    const std::optional<std::filesystem::path> folder = DriverShaderCacheFolder();
    if (!folder) return std::nullopt;
    const std::optional<std::string> fault = DriverCacheFolderFault(*folder);
    if (!fault) return std::nullopt;
    setenv(kDisableVariable, "true", 1);
    return "the graphics driver's shader cache is off for this run: its folder " + folder->string() +
           " cannot hold its index (" + *fault + ")";
}

}  // namespace gfx
