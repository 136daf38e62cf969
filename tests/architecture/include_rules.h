#pragma once
// The one-way layers of the source tree, read from the includes of its files.
#include <filesystem>
#include <string>
#include <vector>

namespace architecture {

struct IncludeBreach {
    std::string file;      // relative to the root, with '/'
    std::string included;  // as written in the include
};

// Every quoted include under the root that points against the layers: a folder may include
// its own layer and the layers below it, never one above or a neighbour of its rank. The
// folders of platform/gfx are ranked the same way among themselves.
std::vector<IncludeBreach> FindIncludeBreaches(const std::filesystem::path& root);

}  // namespace architecture
