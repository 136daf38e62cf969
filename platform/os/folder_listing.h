#pragma once
// The files of a folder that a search for "<folder>\*.<extension>" lists on Windows, where the
// letter case of names does not matter.
#include <string>
#include <string_view>
#include <vector>

namespace os {

// The names of the regular files directly in the folder (a game path, resolved by NativePath)
// whose extension, after the last '.', equals extension ignoring case; ordered by name ignoring
// case, as the Windows file system lists them. Empty when the folder cannot be listed.
std::vector<std::u16string> ListFilesWithExtension(std::u16string_view folder, std::u16string_view extension);

}  // namespace os
