// The table of user variables that the behaviour file and the saved game embed.
#include <cstdint>

#include "basics/data/binary_reader.h"
#include "fuzz/fuzz_support.h"
#include "game/definitions/variable_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CBinaryReader in(fuzz::Input(data, size));
    CVariableList variables;
    variables.Load(in);
    variables.ResetValues();
    return 0;
}
