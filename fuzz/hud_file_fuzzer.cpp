// The project's HUD file (".zvh"), read as the project loads it: its sprites made from the
// sprite library and old positions converted against the base game's render size; then every
// pop-up it names started once. Without a device the font cache makes no fonts, whose sizes the
// HUD's tests cover.
#include <stdlib.h>

#include <cstdint>

#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite_manager.h"
#include "flow/base_game.h"
#include "flow/flow_globals.h"
#include "flow/hud/hud.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceOutputs();
    g_pBaseGame = new CBaseGame;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::u16string path = fuzz::WriteInputFile("game.zvh", fuzz::Input(data, size));
    CSpriteManager sprites;
    g_pSpriteManager = &sprites;
    {
        CHUD hud;
        hud.LoadFile(path);
        for (int32_t i = 0; i < kHudPopUpCount; ++i) hud.TriggerPopUp(hud.GetPopUp(i).uid);
        hud.ReleaseAll();
    }
    if (sprites.GetLiveSpriteCount() != 0) abort();
    g_pSpriteManager = nullptr;
    return 0;
}
