/*
 * Looks up a folder in the environment, falling back to a path under HOME, and passes on only
 * values that begin with '/'.
 */
#include "platform/os/base_folders.h"

#include <cstdlib>

namespace os {

std::optional<std::string> AbsoluteEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    // An empty value fails here too, since its first character is the terminator.
    if (value == nullptr || value[0] != '/') return std::nullopt;
    return std::string(value);
}

std::optional<std::string> UserBaseFolder(const char* variable, const char* belowHome) {
    if (std::optional<std::string> folder = AbsoluteEnvironment(variable)) return folder;
    if (std::optional<std::string> home = AbsoluteEnvironment("HOME")) return *home + "/" + belowHome;
    return std::nullopt;
}

}  // namespace os
