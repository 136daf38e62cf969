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

// Beyond the index the driver maps (a little over 1 MiB) and its first few shaders.
constexpr off_t kRoomNeeded = 4 << 20;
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

// A file that is gone once closed, so that nothing is left behind whatever happens.
int OpenNamelessFile(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR)) return fd;
    std::string name = (folder / ".room-XXXXXX").string();
    const int named = mkostemp(name.data(), O_CLOEXEC);
    if (named >= 0) ::unlink(name.c_str());
    return named;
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
    const int fd = OpenNamelessFile(folder);
    if (fd < 0) return Reason(errno);
    // The space is reserved, not written.
    const int reserved = posix_fallocate(fd, 0, kRoomNeeded);
    ::close(fd);
    if (reserved != 0) return Reason(reserved);
    return std::nullopt;
}

std::optional<std::string> TurnOffDriverCacheWithoutRoom() {
    const std::optional<std::filesystem::path> folder = DriverShaderCacheFolder();
    if (!folder) return std::nullopt;
    const std::optional<std::string> fault = DriverCacheFolderFault(*folder);
    if (!fault) return std::nullopt;
    setenv(kDisableVariable, "true", 1);
    return "the graphics driver's shader cache is off for this run: its folder " + folder->string() +
           " cannot take " + std::to_string(kRoomNeeded >> 20) + " MiB (" + *fault + ")";
}

}  // namespace gfx
