// A project's entity file, loaded as the project loader loads it, with the thumbnails going into
// textures of the texture manager on the null device; then every template's body is asked for.
#include <stdlib.h>

#include <cstdint>
#include <string>

#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/texture_manager.h"
#include "fuzz/fuzz_support.h"
#include "game/definitions/entity_library.h"
#include "platform/framework/device_creation.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    fuzz::SilenceOutputs();
    if (framework::CreateDevice(0, true, 64, 64, {}, {}) != os::S_OK) abort();
    fuzz::SilenceOutputs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::u16string path = fuzz::WriteInputFile("game.zve", fuzz::Input(data, size));
    fuzz::SilenceOutputs();
    g_pTextureManager = new CTextureManager;
    {
        CEntityLibrary library;
        library.Load(path);
        for (int32_t i = 0; i < library.GetTemplateCount(); ++i) {
            EntityTemplate& entityTemplate = library.GetTemplateAt(i, false);
            entityTemplate.m_modelInfo.reset();
            library.GetTemplate(entityTemplate.m_id);
            library.GetThumbnail(entityTemplate.m_id);
        }
        library.FindFirstFlaggedTemplate();
        library.Clear();
    }
    delete g_pTextureManager;
    g_pTextureManager = nullptr;
    return 0;
}
