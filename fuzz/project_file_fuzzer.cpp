// The project file (".qdp") a game is opened by.
#include <cstdint>

#include "basics/data/binary_reader.h"
#include "flow/project/project_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CBinaryReader in(fuzz::Input(data, size));
    ProjectFileContents contents;
    ReadProjectFile(in, contents);
    return 0;
}
