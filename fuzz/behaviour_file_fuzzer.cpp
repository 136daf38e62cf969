// The project's behaviour file (".zvb") with its variable table.
#include <cstdint>

#include "flow/project/behaviour_library.h"
#include "fuzz/fuzz_support.h"
#include "game/definitions/variable_list.h"
#include "game/game_globals.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceOutputs();
    const std::u16string path = fuzz::WriteInputFile("game.zvb", fuzz::Input(data, size));
    CVariableList variables;
    // The global points at a list on this function's stack, so it is cleared before returning;
    // otherwise it would dangle between this input and the next.
    g_pVariableList = &variables;
    CBehaviourLibrary library;
    library.Load(path, 0);
    g_pVariableList = nullptr;
    return 0;
}
