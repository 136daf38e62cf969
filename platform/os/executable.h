#pragma once
// The running program's own file, and the project name it carries.
#include <optional>
#include <string>
#include <string_view>

namespace os {

// The full native path of the running executable; nothing when it cannot be read.
std::optional<std::string> ExecutablePath();

// The project name in an executable's path: its file-name part cut at the start of the
// extension ("/games/a.b.exe" -> "a.b"). A Linux program file has no extension, so a name
// without '.' is the whole project name ("/games/My Game" -> "My Game"). Nothing when the path
// has no file name or the name would be empty (".exe").
std::optional<std::u16string> ProjectNameFromExecutable(std::string_view path);

}  // namespace os
