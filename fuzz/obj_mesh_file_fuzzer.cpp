// An OBJ mesh file, read and made into a mesh on the null device as the mesh cache does.
#include <cstdint>
#include <string>

#include "engine/models/obj_mesh_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::u16string path = fuzz::WriteInputFile("mesh.obj", fuzz::Input(data, size));
    CObjMeshLoader loader;
    loader.Create(&fuzz::NullDevice(), path.c_str(), true);
    return 0;
}
