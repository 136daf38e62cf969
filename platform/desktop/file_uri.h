#pragma once
// The portal answers with URIs; the game opens paths.
#include <optional>
#include <string>

namespace desktop {

// The absolute native path of a "file:" URI of this machine (no host or "localhost"), with its
// escapes undone; nothing for any other URI.
std::optional<std::string> PathFromFileUri(const std::string& uri);

}  // namespace desktop
