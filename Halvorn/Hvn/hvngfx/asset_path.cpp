#include "Halvorn/Hvn/hvngfx/asset_path.h"

#include "app/file_exists.h"
#include "flow/base_game.h"
#include "flow/flow_globals.h"
#include "platform/os/text.h"

std::u16string FindAssetPath(const char16_t* subfolder, const char16_t* name) {
    if (g_pBaseGame == nullptr) return {};
    for (const char16_t* folder : {g_pBaseGame->ProjectFolder, g_pBaseGame->DataFolder}) {
        std::u16string path = os::FormatWide(u"%s\\%s\\%s", folder, subfolder, name);
        if (FileExists(path.c_str(), false)) return path;
    }
    return os::FormatWide(u"%s\\%s\\%s", g_pBaseGame->ProgramFolder, subfolder, name);
}
