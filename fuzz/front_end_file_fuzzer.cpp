// The front-end file (".zvf") of the project's pages.
#include <cstdint>

#include "basics/data/binary_reader.h"
#include "basics/data/data_file_header.h"
#include "flow/front_end/front_end.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Made once: the pages are a large fixed record.
    static CFrontEnd* const front = new CFrontEnd;
    front->SetDefaultPages();
    CBinaryReader in(fuzz::Input(data, size));
    int32_t version = 0;
    if (!ReadDataFileHeader(in, FrontEndFileFormat(), version)) return 0;
    front->Read(in, version);
    ReadDataFileTrailer(in, FrontEndFileFormat());
    front->Initialise();
    return 0;
}
