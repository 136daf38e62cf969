// A project's particle definition file, loaded as the project loader loads it, with the previews
// going into textures of the texture manager on the null device.
#include <stdlib.h>

#include <cstdint>
#include <string>

#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/texture_manager.h"
#include "fuzz/fuzz_support.h"
#include "game/definitions/particle_def_manager.h"
#include "platform/framework/device_creation.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    fuzz::SilenceOutputs();
    if (framework::CreateDevice(0, true, 64, 64, {}, {}) != os::S_OK) abort();
    fuzz::SilenceOutputs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::u16string path = fuzz::WriteInputFile("project.zvt", fuzz::Input(data, size));
    g_pTextureManager = new CTextureManager;
    {
        CParticleDefManager definitions;
        definitions.Load(path);
        // The ends of the id range, where the search is bounded.
        for (int32_t id : {-1, 0, definitions.GetNextId() - 1, definitions.GetNextId()}) {
            definitions.FindParticleDef(id);
            definitions.GetPreviewSprite(id);
        }
        definitions.DeleteAll();
    }
    delete g_pTextureManager;
    g_pTextureManager = nullptr;
    return 0;
}
