/*
 * Leaves the search to FindAssetFile and builds a program-folder path when it finds nothing, so a
 * returned path may name a missing file.
 */
#include "engine/graphics/asset_path.h"

#include "basics/asset_folders.h"
#include "platform/os/text.h"

std::u16string FindAssetPath(const char16_t* subfolder, const char16_t* name) {
    if (!HaveAssetFolders()) return {};
    if (std::optional<AssetFile> file = FindAssetFile(subfolder, name)) return std::move(file->path);
    return os::FormatWide(u"%s\\%s\\%s", AssetFolderPath(AssetFolder::Program), subfolder, name);
}
