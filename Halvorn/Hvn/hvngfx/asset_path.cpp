/*
 * Gives the path of a found asset, or else one built under the program folder without checking
 * that it exists; empty without a base game.
 */
#include "Halvorn/Hvn/hvngfx/asset_path.h"

#include "app/asset_folders.h"
#include "flow/base_game.h"
#include "flow/flow_globals.h"
#include "platform/os/text.h"

std::u16string FindAssetPath(const char16_t* subfolder, const char16_t* name) {
    if (g_pBaseGame == nullptr) return {};
    if (std::optional<AssetFile> file = FindAssetFile(subfolder, name)) return std::move(file->path);
    return os::FormatWide(u"%s\\%s\\%s", g_pBaseGame->ProgramFolder, subfolder, name);
}
