// A project's sound bank file, loaded as the base game loads it.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "game/definitions/sound_bank.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceOutputs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::u16string path = fuzz::WriteInputFile("bank.zvs", fuzz::Input(data, size));
    CSoundBank bank;
    bank.Load(path);
    return 0;
}
