// A sprite-sheet file of the project folder, loaded into a group as the game loads it,
// then every sprite its records name built both ways (live and standalone). The texture
// names go through the texture manager on the null device; the project holds one texture,
// "a.png", for them to find.
#include <stdlib.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "basics/asset_folders.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite_manager.h"
#include "engine/graphics/texture_manager.h"
#include "fuzz/fuzz_support.h"
#include "platform/framework/device_creation.h"
#include "tests/support/image_writer.h"

namespace {

constexpr int32_t kGroup = 0;

void WriteProjectTexture() {
    const std::vector<uint8_t> png =
        testsupport::EncodeImage(testsupport::ImageKind::Png, 2, 2, 4, testsupport::SolidPixels(2, 2, {1, 2, 3, 255}));
    fuzz::InputFolder().Write("project/textures/a.png", std::string(png.begin(), png.end()));
}

void BuildSprites(CSpriteManager& manager) {
    std::set<int32_t> ids;
    for (const SpriteFrameRecord& record : manager.GetLibraryGroup(kGroup)->records) ids.insert(record.spriteId);
    for (int32_t id : ids) {
        manager.DeleteSprite(manager.CreateSprite(kGroup, id));
        manager.DeleteStandaloneSprite(manager.CreateStandaloneSprite(kGroup, id));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    fuzz::SilenceOutputs();
    if (framework::CreateDevice(0, true, 64, 64, {}, {}) != os::S_OK) abort();
    fuzz::SilenceOutputs();
    const testsupport::TempFolder& folder = fuzz::InputFolder();
    SetAssetFolders(folder.Wide(u"project").c_str(), folder.Wide(u"data").c_str(), folder.Wide(u"program").c_str());
    WriteProjectTexture();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteInputFile("project/sheet.pas", fuzz::Input(data, size));
    g_pTextureManager = new CTextureManager;
    {
        CSpriteManager manager;
        if (manager.LoadSprites(u"sheet.pas", kGroup, false)) BuildSprites(manager);
        manager.UnloadLibraryGroup(kGroup);
    }
    delete g_pTextureManager;
    g_pTextureManager = nullptr;
    return 0;
}
