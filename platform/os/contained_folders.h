#pragma once
// The folders that names from data files are looked up in (the project's, the program's): a
// name joined to one of them must stay inside it, or a texture named "..\..\secret" in a level
// would open a file anywhere on the machine.
#include <string>
#include <string_view>
#include <vector>

namespace os {

// Replaces the folders (Windows-style paths; an empty one is passed over); none at first.
void SetContainedFolders(const std::vector<std::u16string>& folders);

// Whether a path, with '/' for '\', starts with one of the folders (the longest that fits: its
// components, ignoring "." and doubled separators, as the path's leading ones) and then climbs
// above it: a ".." of the rest that goes past the components it follows. A relative folder such
// as ".\" holds every relative path; an absolute one only paths below it.
bool ClimbsOutOfItsFolder(std::string_view mappedPath);

}  // namespace os
