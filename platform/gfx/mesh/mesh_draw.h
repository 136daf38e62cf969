#pragma once
// Drawing one subset of a mesh: the faces of one attribute id, as a triangle list from the
// mesh's own vertices, so that every device (the null one counts it) draws it its own way.
#include <cstdint>

#include "platform/gfx/device/device.h"
#include "platform/gfx/mesh/mesh.h"

namespace gfx {

// Nothing is drawn (and S_OK given) when no face has the id; D3DERR_INVALIDCALL without a
// device or for an index out of range. The device's vertex layout becomes the mesh's declaration.
os::Result DrawSubset(Device* device, const Mesh& mesh, uint32_t attribId);

}  // namespace gfx
