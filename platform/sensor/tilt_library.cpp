/*
 * Finds the sensor library beside the running executable, loads it and looks up its entry points.
 * Load begins by unloading, and the entry points are offered only after each lookup has passed.
 * Unload puts everything back to the unloaded state, which Load and the destructor rely on.
 */
#include "platform/sensor/tilt_library.h"

#include <dlfcn.h>
#include <link.h>

#include "platform/os/executable.h"

namespace sensor {

namespace {

// dlsym also searches the libraries the library depends on; an entry point must be the
// library's own, not a same-named function of one of those.
void* OwnSymbol(void* handle, const char* name) {
    void* symbol = dlsym(handle, name);
    link_map* own = nullptr;
    link_map* found = nullptr;
    Dl_info info;
    if (symbol == nullptr || dlinfo(handle, RTLD_DI_LINKMAP, &own) != 0) return nullptr;
    if (dladdr1(symbol, &info, reinterpret_cast<void**>(&found), RTLD_DL_LINKMAP) == 0) return nullptr;
    // The handle's link map is compared with that of the object the symbol's address lies in; a
    // function found in a dependency has a different map and counts as missing.
    return found == own ? symbol : nullptr;
}

template <typename Function>
bool LookUp(void* handle, const char* name, Function& function) {
    function = reinterpret_cast<Function>(OwnSymbol(handle, name));
    return function != nullptr;
}

}  // namespace

std::optional<std::string> ProgramFolderLibraryPath() {
    const std::optional<std::string> executable = os::ExecutablePath();
    if (!executable) return std::nullopt;
    const size_t slash = executable->rfind('/');
    if (slash == std::string::npos) return std::nullopt;
    // The slash is kept: /opt/game/play gives /opt/game/ plus the file name.
    return executable->substr(0, slash + 1) + kLibraryFileName;
}

bool TiltLibrary::Load(const std::string& fullPath) {
    // Comes before the path check, so a refused or failed load leaves nothing loaded.
    Unload();
    if (!fullPath.starts_with('/')) return false;
    m_handle = dlopen(fullPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (m_handle == nullptr) return false;
    m_complete = LookUp(m_handle, "Initialise", m_entries.Initialise) &&
                 LookUp(m_handle, "CheckForSensors", m_entries.CheckForSensors) &&
                 LookUp(m_handle, "SensorEvent", m_entries.SensorEvent) &&
                 LookUp(m_handle, "GetTiltValues", m_entries.GetTiltValues) &&
                 LookUp(m_handle, "Terminate", m_entries.Terminate);
    return true;
}

bool TiltLibrary::LoadFromProgramFolder() {
    const std::optional<std::string> path = ProgramFolderLibraryPath();
    return path && Load(*path);
}

void TiltLibrary::Unload() {
    if (m_handle != nullptr) dlclose(m_handle);
    // Cleared so that a second call, such as the destructor's, does not close the handle again.
    m_handle = nullptr;
    m_entries = {};
    m_complete = false;
}

}  // namespace sensor
