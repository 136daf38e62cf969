#pragma once
// The program's version information, as the version resource gives it on Windows.
#include <optional>
#include <string>

namespace os {

// The "ProductVersion" string (four numbers, "1.0.0.0"), set by the build; nothing when the
// build carries no version.
std::optional<std::u16string> ProductVersion();

}  // namespace os
