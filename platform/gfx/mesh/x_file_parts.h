#pragma once
// The steps of building an X file's contents into our hierarchy (used by x_file.cpp).
#include <cstdint>
#include <span>

#include "platform/gfx/mesh/animation_controller.h"
#include "platform/gfx/mesh/frame_hierarchy.h"
#include "platform/gfx/mesh/x_file_contents.h"
#include "platform/os/result_code.h"

namespace gfx {

class Device;

// One container per mesh with triangles, named after the mesh, chained from *first in file
// order. Each is linked as soon as it exists, so that a failure leaves a chain that
// FrameDestroy hands back whole.
os::Result BuildMeshContainers(std::span<const XFileMesh> meshes, uint32_t meshOptions, Device* device,
                               AllocateHierarchy& allocator, MeshContainer** first);

// Null, and S_OK, for a file without animation sets.
os::Result BuildAnimationController(const XFileContents& contents, Frame* root, AnimationController** controller);

}  // namespace gfx
