/*
 * Maps a Windows-style path to a native one, trying the exact spelling first and ignoring case
 * only for what is missing. ResolveComponents goes from left to right, since each folder must have
 * its real name before the next one can be searched. The folder listings it needs are kept in
 * g_indexes between calls.
 */
#include "platform/os/native_path.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "platform/os/case_fold.h"
#include "platform/os/contained_folders.h"
#include "platform/os/text.h"

namespace os {

namespace {

// Normalised name -> real name of one folder's entries.
using FolderIndex = std::unordered_map<std::u16string, std::string>;

// Guards g_indexes, and is held while a folder is listed, so references into the map stay valid
// during a lookup.
std::mutex g_mutex;
std::unordered_map<std::string, FolderIndex> g_indexes;

bool Exists(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

std::u16string NormalisedName(std::string_view name) { return ToLowerSimple(Utf8ToUtf16(name)); }

// A folder that cannot be listed gives an empty index, and its names then count as not found.
FolderIndex BuildIndex(const std::string& folder) {
    FolderIndex index;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        auto [slot, inserted] = index.try_emplace(NormalisedName(name), name);
        // Names equal but for case: keep the smallest, so the choice does not depend on listing order.
        if (!inserted && name < slot->second) slot->second = std::move(name);
    }
    return index;
}

std::optional<std::string> Lookup(const FolderIndex& index, const std::string& name) {
    const auto it = index.find(NormalisedName(name));
    if (it == index.end()) return std::nullopt;
    return it->second;
}

// The real name of `name` in `folder` (a prefix ending in '/', or empty for the current folder).
std::optional<std::string> FindIgnoringCase(const std::string& folder, const std::string& name) {
    const std::string listed = folder.empty() ? "." : folder;
    std::lock_guard lock(g_mutex);
    auto found = g_indexes.find(listed);
    // An index built in this very call is not built again on a miss; only one kept from an earlier
    // call can be out of date.
    const bool fresh = found == g_indexes.end();
    if (fresh) found = g_indexes.emplace(listed, BuildIndex(listed)).first;
    std::optional<std::string> real = Lookup(found->second, name);
    // A miss, or an entry that has gone since, means the folder changed: list it again once.
    if (!fresh && (!real || !Exists(folder + *real))) {
        found->second = BuildIndex(listed);
        real = Lookup(found->second, name);
    }
    // stat follows links, so a link whose target is gone counts as missing even though the listing
    // holds it.
    if (real && !Exists(folder + *real)) return std::nullopt;
    return real;
}

bool IsSpecialComponent(std::string_view component) {
    return component.empty() || component == "." || component == "..";
}

// With a real folder "data", "DATA/New.txt" first finds "data"; "New.txt" is not in it, so the
// result is "data/New.txt". The path must not be empty, because front() is read; NativePath sees
// to that.
std::string ResolveComponents(const std::string& mapped) {
    std::string out;
    size_t pos = 0;
    if (mapped.front() == '/') {
        out = "/";
        pos = 1;
    }
    while (pos <= mapped.size()) {
        const size_t slash = std::min(mapped.find('/', pos), mapped.size());
        const std::string component = mapped.substr(pos, slash - pos);
        const std::string separator = slash < mapped.size() ? "/" : "";
        // Empty components, from doubled or trailing slashes, and the dot names pass through as
        // they are: a directory listing does not contain them.
        if (!IsSpecialComponent(component) && !Exists(out + component)) {
            const std::optional<std::string> real = FindIgnoringCase(out, component);
            // Nothing can be looked up below a missing component, so the whole rest is added as
            // given.
            if (!real) return out + mapped.substr(pos);
            out += *real + separator;
        } else {
            out += component + separator;
        }
        pos = slash + 1;
    }
    return out;
}

}  // namespace

std::string NativePath(std::u16string_view path) {
    std::string mapped = Utf16ToUtf8(path);
    std::replace(mapped.begin(), mapped.end(), '\\', '/');
    // Checked after the backslashes are replaced and before the file system is asked.
    if (ClimbsOutOfItsFolder(mapped)) return {};
    if (mapped.empty() || Exists(mapped)) return mapped;
    return ResolveComponents(mapped);
}

void ForgetPathIndex() {
    std::lock_guard lock(g_mutex);
    g_indexes.clear();
}

}  // namespace os
