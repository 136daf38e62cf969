#pragma once
// The graphics driver keeps the shaders it compiled in a cache folder of its own, whose index it
// maps into memory: on a full file system the first write through that mapping ends the process
// with SIGBUS. Before the driver starts, the folder is tried with a write of a few MiB, and the
// driver's cache is turned off for this run when the folder cannot take it.
#include <filesystem>
#include <optional>
#include <string>

namespace gfx {

// The driver's cache folder as the driver works it out from the environment; nothing when the
// cache is already off or no folder can be named.
std::optional<std::filesystem::path> DriverShaderCacheFolder();

// Why the folder cannot take the driver's writes; nothing when it can (it is made if missing,
// as the driver would).
std::optional<std::string> DriverCacheFolderFault(const std::filesystem::path& folder);

// Turns the driver's cache off when its folder cannot take the driver's writes; says so, or
// nothing when the cache was left alone.
std::optional<std::string> TurnOffDriverCacheWithoutRoom();

}  // namespace gfx
