#pragma once
// The steps of reading an X file's scene into our hierarchy (used by x_file_loader.cpp).
#include <cstdint>
#include <span>

#include <assimp/scene.h>

#include "platform/gfx/mesh/animation_controller.h"
#include "platform/gfx/mesh/frame_hierarchy.h"
#include "platform/os/result_code.h"

namespace gfx {

class Device;

// Row-vector matrices are the transpose of the scene's column-vector ones.
Matrix FromSceneMatrix(const aiMatrix4x4& m);

// One container from the meshes of a node (indices into scene->mMeshes).
os::Result BuildMeshContainer(const aiScene& scene, std::span<const unsigned int> meshes, const char* name,
                              uint32_t meshOptions, Device* device, AllocateHierarchy& allocator,
                              MeshContainer** container);

// Null, and S_OK, for a scene without animations.
os::Result BuildAnimationController(const aiScene& scene, Frame* root, AnimationController** controller);

}  // namespace gfx
