#pragma once
// Tangent frames of a mesh's vertices for normal mapping: the tangent follows texture
// coordinate u of texture coordinate 0 across the surface, the binormal follows v, both made
// perpendicular to the normal. Each face gives the directions in which u and v grow over
// it; a vertex takes the mean of the directions of the faces that use it. Everything is
// written in place: vertices are never split. Vertices no face uses get zeros.
#include <span>

#include "platform/gfx/mesh/mesh.h"
#include "platform/os/result_code.h"

namespace gfx {

// The elements of usage index 0 that a tangent frame is computed from or written to. A
// texture coordinate with a u and a v is one a frame can be computed from; one of any other
// type (a FLOAT1) is counted apart.
struct TangentFrameElements {
    bool normal = false;
    bool texCoord = false;
    bool otherTexCoord = false;
    bool tangent = false;
    bool binormal = false;
};

TangentFrameElements FindTangentFrameElements(std::span<const VertexElement> declaration);

// The declaration with what a tangent frame lacks: a FLOAT3 normal inserted at position 1, a
// FLOAT2 texture coordinate at position 2 when there is no texture coordinate of either
// kind, and a FLOAT3 binormal and tangent appended. The offsets are packed again in element
// order. E_FAIL when that gives more than kMaxDeclarationElements elements.
os::Result AddTangentFrameElements(std::span<const VertexElement> declaration, VertexDeclaration* edited);

struct TangentFrameRequest {
    // Which FLOAT3 elements of usage index 0 are written.
    bool tangents = true;
    bool binormals = true;
    // The normals are computed first (as ComputeNormals does) instead of read.
    bool normals = false;
    // The largest cosine between a face's direction and its vertex's mean direction (of u,
    // of v, and of the normal when computed) at which the vertex would need splitting.
    float partialEdgeThreshold = 0.01f;
    float normalEdgeThreshold = 0.01f;
    // The longest mean direction (of unit directions) at which a vertex is singular: its
    // faces' directions cancel out.
    float singularPointThreshold = 0.25f;
};

// The frames by Gram-Schmidt: the tangent is the mean u direction less its part along the
// normal; the binormal the mean v direction less its parts along the normal and the
// tangent. E_FAIL, with the mesh unchanged, when a vertex would need splitting, is
// singular, has no face with a texture area or no direction left across the normal.
// D3DERR_INVALIDCALL without FLOAT3 position, normal and requested outputs, without a
// texture coordinate 0 of two floats or more, or while the vertex buffer is locked;
// D3DXERR_INVALIDMESH for an index out of range.
os::Result ComputeTangentFrameEx(Mesh& mesh, const TangentFrameRequest& request);

// Never refuses a vertex: the tangent is the mean u direction less its part along the
// normal, or any direction perpendicular to the normal when nothing is left of it; the
// binormal is normal x tangent. Both are written, and the normals computed first when
// asked. The same errors otherwise.
os::Result ComputeTangentFrame(Mesh& mesh, bool computeNormals);

}  // namespace gfx
