// An X file's bytes, read as the mesh cache reads the X data of a ".cpx" file: into a frame
// hierarchy on the null device through the models' allocator, then handed back.
#include <cstdint>

#include "basics/basics_globals.h"
#include "basics/error_log.h"
#include "engine/models/model_hierarchy_allocator.h"
#include "fuzz/fuzz_support.h"
#include "platform/gfx/mesh/x_file.h"

namespace {

// The allocator reports the textures it cannot find to the error log, which writes nowhere
// without a log folder.
CModelHierarchyAllocator& Allocator() {
    static CModelHierarchyAllocator* allocator = [] {
        fuzz::SilenceOutputs();
        g_pErrorLog = new CErrorLog;
        return new CModelHierarchyAllocator;
    }();
    return *allocator;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CModelHierarchyAllocator& allocator = Allocator();
    gfx::Frame* root = nullptr;
    gfx::AnimationController* controller = nullptr;
    const os::Result result = gfx::LoadMeshHierarchyFromXInMemory(fuzz::Input(data, size), gfx::kMeshManaged,
                                                                  &fuzz::NullDevice(), allocator, &root, &controller);
    if (os::Succeeded(result)) {
        gfx::FrameDestroy(root, allocator);
        gfx::ReleaseAndClear(controller);
    }
    return 0;
}
