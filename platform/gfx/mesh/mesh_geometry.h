#pragma once
// Geometry computed from a mesh's vertices: normals and the bounding box.
#include "platform/gfx/math/math_vector.h"
#include "platform/gfx/mesh/mesh.h"
#include "platform/os/result_code.h"

namespace gfx {

// Every vertex's FLOAT3 normal becomes the unit sum of the normals of the faces that use it,
// each weighted by its face's area; a face's front is the side its corners turn clockwise
// from. Vertices no face uses (or only faces without area) get a zero normal.
// D3DERR_INVALIDCALL without FLOAT3 position and normal, or while the mesh is locked;
// D3DXERR_INVALIDMESH for an index out of range.
os::Result ComputeNormals(Mesh& mesh);

// The smallest and largest coordinates of the mesh's FLOAT3 positions.
os::Result ComputeBoundingBox(const Mesh& mesh, Vec3* minimum, Vec3* maximum);

}  // namespace gfx
