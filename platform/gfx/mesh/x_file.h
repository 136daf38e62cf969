#pragma once
// Model files in the X format, text or binary, plain or compressed, read into a frame
// hierarchy through the application's allocator, with an animation controller for their
// animation sets.
//
// Each frame becomes a frame of the same name and transform. Each mesh with triangles
// becomes a mesh container named after the mesh, chained in file order under its frame,
// with its materials and their effect instances (one per material), its adjacency and, for
// skinned meshes, its skin information; a face's material is its attribute id. An
// animation controller comes back only when the file has animation sets: every animated
// frame is an output, each set is registered in file order and the first plays on track 0
// of 2.
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/gfx/mesh/animation_controller.h"
#include "platform/gfx/mesh/x_file_damage.h"
#include "platform/gfx/mesh/frame_hierarchy.h"
#include "platform/os/result_code.h"

namespace gfx {

class Device;

// The mesh options give the pool; 32-bit indices are used when asked for or when a mesh has
// more vertices than 16 bits can index. ERROR_FILE_NOT_FOUND when the file cannot be read,
// D3DXERR_INVALIDDATA when it is no X file or does not read as one (what was wrong goes to
// the debugger output, and into *damage when given); an allocator failure is returned as it
// came, with everything made so far handed back. controller may be null.
os::Result LoadMeshHierarchyFromX(std::u16string_view path, uint32_t meshOptions, Device* device,
                                  AllocateHierarchy& allocator, Frame** root, AnimationController** controller,
                                  XFileDamage* damage = nullptr);
os::Result LoadMeshHierarchyFromXInMemory(std::span<const uint8_t> data, uint32_t meshOptions, Device* device,
                                          AllocateHierarchy& allocator, Frame** root, AnimationController** controller,
                                          XFileDamage* damage = nullptr);

}  // namespace gfx
