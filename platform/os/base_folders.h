#pragma once
// The user's base folders of the XDG base-directory rules: a variable's absolute folder, else
// one below the home folder. A relative value is ignored, as the rules say.
#include <optional>
#include <string>

namespace os {

// The variable's value when it is absolute; nothing otherwise.
std::optional<std::string> AbsoluteEnvironment(const char* variable);

// UserBaseFolder("XDG_STATE_HOME", ".local/state"): $XDG_STATE_HOME, else ~/.local/state;
// nothing when neither is absolute.
std::optional<std::string> UserBaseFolder(const char* variable, const char* belowHome);

}  // namespace os
