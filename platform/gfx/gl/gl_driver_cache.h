#pragma once
// The graphics driver keeps the shaders it compiled in a cache folder of its own, whose index it
// maps into memory: a write through that mapping that needs a block a full file system cannot give
// ends the process with SIGBUS, whenever in the run the disk fills. Before the driver starts, the
// index is made whole on the disk, and the driver's cache is turned off for this run when the
// folder cannot hold it. The driver writes its other files as files, and a full disk only fails
// those writes.
#include <filesystem>
#include <optional>
#include <string>

namespace gfx {

// The driver's cache folder as the driver works it out from the environment; nothing when the
// cache is already off or no folder can be named.
std::optional<std::filesystem::path> DriverShaderCacheFolder();

// Why the folder cannot hold the driver's whole index; nothing when it holds it now (the folder
// is made if missing, as the driver would).
std::optional<std::string> DriverCacheFolderFault(const std::filesystem::path& folder);

// Turns the driver's cache off when its folder cannot hold the driver's index; says so, or
// nothing when the cache was left alone.
std::optional<std::string> TurnOffDriverCacheWithoutRoom();

}  // namespace gfx
