/*
 * Keeps a list of folders split into case-folded components and tests whether a path under one of
 * them climbs back out through "..". Paths and folders go through the same Split, so they compare
 * component by component; the test works on text alone and never consults the disk.
 */
#include "platform/os/contained_folders.h"

#include <algorithm>
#include <mutex>

#include "platform/os/case_fold.h"
#include "platform/os/text.h"

namespace os {

namespace {

// Names keep their "..", which ClimbsOutOfItsFolder counts later. "/Games/./A/" becomes absolute
// with "games" and "a".
struct Components {
    bool absolute = false;
    std::vector<std::string> names;  // folded, without "" and "."
};

Components Split(std::string_view path) {
    Components split;
    split.absolute = !path.empty() && path.front() == '/';
    size_t pos = 0;
    while (pos <= path.size()) {
        const size_t slash = std::min(path.find('/', pos), path.size());
        const std::string_view name = path.substr(pos, slash - pos);
        if (!name.empty() && name != ".") split.names.push_back(Utf16ToUtf8(ToLowerSimple(Utf8ToUtf16(name))));
        pos = slash + 1;
    }
    return split;
}

bool StartsWith(const Components& path, const Components& folder) {
    return path.absolute == folder.absolute && path.names.size() >= folder.names.size() &&
           std::equal(folder.names.begin(), folder.names.end(), path.names.begin());
}

// Guards g_folders.
std::mutex g_mutex;
std::vector<Components> g_folders;

}  // namespace

void SetContainedFolders(const std::vector<std::u16string>& folders) {
    std::vector<Components> split;
    for (const std::u16string& folder : folders) {
        if (folder.empty()) continue;
        std::string mapped = Utf16ToUtf8(folder);
        std::replace(mapped.begin(), mapped.end(), '\\', '/');
        split.push_back(Split(mapped));
    }
    std::lock_guard lock(g_mutex);
    g_folders = std::move(split);
}

bool ClimbsOutOfItsFolder(std::string_view mappedPath) {
    // A quick way out for most paths; a name such as "a..b" gets past it but is compared whole
    // below.
    if (mappedPath.find("..") == std::string_view::npos) return false;
    const Components path = Split(mappedPath);
    // Held to the end, because holder points into g_folders.
    std::lock_guard lock(g_mutex);
    const Components* holder = nullptr;
    for (const Components& folder : g_folders) {
        // The longest match decides: with "/game" and "/game/data" set, "/game/data/../x" is
        // judged against the second and climbs out.
        if (StartsWith(path, folder) && (!holder || folder.names.size() > holder->names.size())) holder = &folder;
    }
    if (!holder) return false;
    // Levels below the holder: for "/game/data", the rest "a/../../x" goes to 1, back to 0, and
    // the second ".." then leaves the folder.
    size_t depth = 0;
    for (size_t i = holder->names.size(); i < path.names.size(); ++i) {
        if (path.names[i] != "..") {
            ++depth;
        } else if (depth == 0) {
            return true;
        } else {
            --depth;
        }
    }
    return false;
}

}  // namespace os
