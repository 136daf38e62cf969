#pragma once
// The mesh work of making a mesh container: normals for a mesh without them, the conversion
// of a skinned mesh for skinning in vertex shaders, and the tangent frames.
#include "engine/models/model_hierarchy_allocator.h"
#include "platform/os/result_code.h"

// A copy of the mesh with a FLOAT3 normal after its elements, the normals computed.
os::Result MakeMeshWithNormals(const gfx::Mesh& mesh, gfx::Mesh** withNormals);
// The container's mesh becomes the converted one (the mesh as loaded is kept beside it), with
// the bones' offsets, the groups and their palette size.
os::Result ConvertContainerForSkinning(CModelMeshContainer& container);
// The container's mesh becomes a copy with 32-bit indices and the normal, texture
// coordinate, binormal and tangent it lacked; the missing frame parts are computed from
// texture coordinate 0 when the mesh had one. The faces end up sorted by material, the
// adjacency following them.
os::Result AddContainerTangentFrames(CModelMeshContainer& container);
