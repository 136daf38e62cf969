/*
 * Keeps the asset folders handed over by the base game and searches them for files: project, then
 * data, then program. Setting or clearing the folders also tells the platform which ones names
 * must stay inside, so the search and that limit use the same set. The thumbnail folder is set
 * separately and is not part of the limit.
 */
#include "basics/asset_folders.h"

#include "basics/basics_globals.h"
#include "basics/file_exists.h"
#include "platform/os/contained_folders.h"
#include "platform/os/text.h"

namespace {

// A string cannot be built from a null pointer, so null becomes empty.
std::u16string Copy(const char16_t* folder) { return folder != nullptr ? folder : u""; }

}  // namespace

void SetAssetFolders(const char16_t* project, const char16_t* data, const char16_t* program) {
    AssetFolderPaths& folders = g_AssetFolderPaths;
    // The new set is complete before it is assigned, so the arguments may point into the current
    // paths. The thumbnail folder is carried over, as it is not handed over here.
    folders = {Copy(project), Copy(data), Copy(program), true, folders.thumbnails};
    os::SetContainedFolders({folders.project, folders.data, folders.program});
}

void SetThumbnailCacheFolder(const char16_t* folder) { g_AssetFolderPaths.thumbnails = Copy(folder); }

const char16_t* ThumbnailCacheFolder() { return g_AssetFolderPaths.thumbnails.c_str(); }

void ClearAssetFolders() {
    // Unlike a new handover, this drops the thumbnail folder too.
    g_AssetFolderPaths = {};
    os::SetContainedFolders({});
}

bool HaveAssetFolders() { return g_AssetFolderPaths.handedOver; }

// The pointer leads into the stored string, so copy the path if it must outlast the next handover
// or clearing.
const char16_t* AssetFolderPath(AssetFolder folder) {
    const AssetFolderPaths& folders = g_AssetFolderPaths;
    switch (folder) {
        case AssetFolder::Project: return folders.project.c_str();
        case AssetFolder::Data: return folders.data.c_str();
        case AssetFolder::Program: return folders.program.c_str();
    }
    return u"";
}

std::optional<AssetFile> FindAssetFile(const char16_t* subfolder, const char16_t* name) {
    const AssetFolderPaths& folders = g_AssetFolderPaths;
    const struct {
        const std::u16string& folder;
        AssetFolder which;
        bool quiet;
    } order[] = {{folders.project, AssetFolder::Project, false},
                 {folders.data, AssetFolder::Data, false},
                 {folders.program, AssetFolder::Program, true}};
    for (const auto& place : order) {
        // A null subfolder leaves both separators standing: folder C:\Game and name a.dds give
        // C:\Game\\a.dds.
        std::u16string path =
            os::FormatWide(u"%s\\%s\\%s", place.folder.c_str(), subfolder ? subfolder : u"", name ? name : u"");
        if (FileExists(path.c_str(), place.quiet)) return AssetFile{std::move(path), place.which};
    }
    return std::nullopt;
}
