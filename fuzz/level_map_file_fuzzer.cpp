// The level-map file (".zvm") read into a level container with the game's system kinds.
#include <cstdint>

#include "engine/camera/camera.h"
#include "engine/model_info/model_info_globals.h"
#include "engine/model_info/model_info_manager.h"
#include "flow/flow_globals.h"
#include "flow/level/new_level_editor.h"
#include "fuzz/fuzz_support.h"
#include "game/game_globals.h"
#include "game/systems/system_kinds.h"
#include "game/systems/system_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceOutputs();
    const std::u16string path = fuzz::WriteInputFile("game.zvm", fuzz::Input(data, size));
    CSystemManager systems(GameSystemKinds());
    CModelInfoManager modelInfo;
    CCamera camera;
    // The globals are set before the container is made, and the objects behind them are declared
    // outside its block, so they are still alive while it loads, uninitialises and is destroyed.
    g_pSystemManager = &systems;
    g_pModelInfoManager = &modelInfo;
    g_pGameCamera = &camera;
    {
        CNewLevelEditor container;
        container.Initialise();
        container.LoadMap(path);
        container.Uninitialise();
    }
    // Comes after the block, when the container is already gone, so that nothing of it is in use
    // during the reset.
    ResetFlowGlobals();
    return 0;
}
