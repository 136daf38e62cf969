/*
 * Builds a tangent, a binormal and, on request, a normal at each vertex from positions and texture
 * coordinates. Each face yields the directions of growing u and v, these are summed at the
 * vertices, and the sums are made perpendicular to the vertex normal. The two entry points share
 * that path but treat trouble differently: one refuses with E_FAIL where a vertex has no single
 * usable frame, the other puts in a substitute tangent. The vertex buffer is written in one pass
 * at the end, so an earlier failure leaves the mesh unchanged.
 */
#include "platform/gfx/mesh/mesh_tangent_frame.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace gfx {

namespace {

// A position past the end appends. The offset 0 is only a placeholder, which
// AddTangentFrameElements overwrites once all elements are in.
void Insert(VertexDeclaration& declaration, size_t position, DeclType type, DeclUsage usage) {
    const auto at = declaration.begin() + static_cast<std::ptrdiff_t>(std::min(position, declaration.size()));
    declaration.insert(at, {0, 0, type, 0, usage, 0});
}

struct Layout {
    const VertexElement* position = nullptr;
    const VertexElement* texCoord = nullptr;
    const VertexElement* normal = nullptr;
    const VertexElement* tangent = nullptr;
    const VertexElement* binormal = nullptr;
};

// The unit directions in which u and v grow over one face, and its normal as long as twice
// its area (which weights it in the vertex normals).
struct FaceFrame {
    Vec3 u{};
    Vec3 v{};
    Vec3 normal{};
    bool mapped = false;  // the face has a texture area, so u and v mean something
};

// Per vertex: the sums of the unit directions of its faces, and how many faces it has.
struct VertexSums {
    // u and v have unit length when added, while normal keeps its area weight. Unmapped faces add
    // no u or v, so those two sums are measured against mappedFaces, not faces.
    std::vector<Vec3> u;
    std::vector<Vec3> v;
    std::vector<Vec3> normal;
    std::vector<uint32_t> faces;
    std::vector<uint32_t> mappedFaces;
};

struct Frames {
    std::vector<Vec3> normal;
    std::vector<Vec3> tangent;
    std::vector<Vec3> binormal;
};

const VertexElement* FindUV(const Mesh& mesh) {
    const VertexElement* element = FindElement(mesh.GetDeclaration(), DeclUsage::TexCoord, 0);
    return element != nullptr && HasUV(element->type) ? element : nullptr;
}

os::Result FindLayout(const Mesh& mesh, bool tangents, bool binormals, Layout* layout) {
    layout->position = mesh.FindFloat3(DeclUsage::Position);
    layout->texCoord = FindUV(mesh);
    layout->normal = mesh.FindFloat3(DeclUsage::Normal);
    layout->tangent = mesh.FindFloat3(DeclUsage::Tangent);
    layout->binormal = mesh.FindFloat3(DeclUsage::Binormal);
    if (layout->position == nullptr || layout->texCoord == nullptr || layout->normal == nullptr ||
        (tangents && layout->tangent == nullptr) || (binormals && layout->binormal == nullptr)) {
        return os::D3DERR_INVALIDCALL;
    }
    // Later steps index per-vertex arrays straight from the index buffer, so all indices are
    // checked here.
    for (size_t i = 0; i < static_cast<size_t>(mesh.GetNumFaces()) * 3; ++i) {
        if (mesh.GetIndex(i) >= mesh.GetNumVertices()) return os::D3DXERR_INVALIDMESH;
    }
    return os::S_OK;
}

Vec2 ReadUV(const Mesh& mesh, const VertexElement& element, uint32_t vertex) {
    const size_t at = static_cast<size_t>(vertex) * mesh.GetNumBytesPerVertex() + element.offset;
    Vec2 uv{};
    std::memcpy(&uv, mesh.VertexBytes().data() + at, sizeof uv);
    return uv;
}

// Solves e1 = u * s1.x + v * s1.y and e2 = u * s2.x + v * s2.y for the change of position per unit
// of u and v. With s1 = (1, 0) and s2 = (0, 1) that gives u = e1 and v = e2, before normalising.
FaceFrame FrameOfFace(const Mesh& mesh, const Layout& layout, uint32_t face) {
    uint32_t corner[3];
    for (uint32_t i = 0; i < 3; ++i) corner[i] = mesh.GetIndex(static_cast<size_t>(face) * 3 + i);
    const Vec3 p0 = mesh.ReadFloat3(*layout.position, corner[0]);
    const Vec3 e1 = mesh.ReadFloat3(*layout.position, corner[1]) - p0;
    const Vec3 e2 = mesh.ReadFloat3(*layout.position, corner[2]) - p0;
    const Vec2 t0 = ReadUV(mesh, *layout.texCoord, corner[0]);
    const Vec2 s1 = ReadUV(mesh, *layout.texCoord, corner[1]) - t0;
    const Vec2 s2 = ReadUV(mesh, *layout.texCoord, corner[2]) - t0;
    FaceFrame frame;
    frame.normal = Vec3Cross(e1, e2);
    // Signed, and twice the area in texture space. A mirrored mapping makes it negative, and
    // dividing by it keeps u pointing the way the coordinate grows: s1 = (-1, 0) and s2 = (0, 1)
    // give u along -e1.
    const float area = s1.x * s2.y - s2.x * s1.y;
    // Without texture area the division has no meaning; the face still returns its normal, so that
    // it counts in the vertex normals.
    if (std::fabs(area) <= 1e-12f || Vec3Length(frame.normal) == 0.0f) return frame;
    frame.u = Vec3Normalize((e1 * s2.y - e2 * s1.y) * (1.0f / area));
    frame.v = Vec3Normalize((e2 * s1.x - e1 * s2.x) * (1.0f / area));
    frame.mapped = true;
    return frame;
}

std::vector<FaceFrame> FramesOfFaces(const Mesh& mesh, const Layout& layout) {
    std::vector<FaceFrame> frames(mesh.GetNumFaces());
    for (uint32_t face = 0; face < frames.size(); ++face) frames[face] = FrameOfFace(mesh, layout, face);
    return frames;
}

VertexSums SumAtVertices(const Mesh& mesh, const std::vector<FaceFrame>& faces) {
    const uint32_t count = mesh.GetNumVertices();
    VertexSums sums{std::vector<Vec3>(count), std::vector<Vec3>(count), std::vector<Vec3>(count),
                    std::vector<uint32_t>(count), std::vector<uint32_t>(count)};
    for (uint32_t face = 0; face < faces.size(); ++face) {
        for (uint32_t corner = 0; corner < 3; ++corner) {
            const uint32_t v = mesh.GetIndex(static_cast<size_t>(face) * 3 + corner);
            sums.normal[v] = sums.normal[v] + faces[face].normal;
            ++sums.faces[v];
            if (!faces[face].mapped) continue;
            sums.u[v] = sums.u[v] + faces[face].u;
            sums.v[v] = sums.v[v] + faces[face].v;
            ++sums.mappedFaces[v];
        }
    }
    return sums;
}

// The mean of unit directions is shorter the more they disagree.
bool Singular(const Vec3& sum, uint32_t count, float threshold) {
    // Two opposite unit directions sum to zero and are singular even at a threshold of 0; two
    // equal ones have length 2 against twice the threshold. A vertex with only unmapped faces has
    // count 0 and is singular too.
    return count == 0 || Vec3Length(sum) <= threshold * static_cast<float>(count);
}

bool Apart(const Vec3& direction, const Vec3& sum, float threshold) {
    // For a unit direction the threshold is a cosine: at 0.5, a direction more than 60 degrees
    // from the sum counts as apart.
    return Vec3Dot(direction, Vec3Normalize(sum)) <= threshold;
}

// Whether any vertex needs more than one frame, or has none.
bool NeedsSplitting(const Mesh& mesh, const std::vector<FaceFrame>& faces, const VertexSums& sums,
                    const TangentFrameRequest& request) {
    for (uint32_t v = 0; v < mesh.GetNumVertices(); ++v) {
        if (sums.faces[v] == 0) continue;
        const float singular = request.singularPointThreshold;
        if (Singular(sums.u[v], sums.mappedFaces[v], singular) || Singular(sums.v[v], sums.mappedFaces[v], singular)) {
            return true;
        }
    }
    for (uint32_t face = 0; face < faces.size(); ++face) {
        for (uint32_t corner = 0; corner < 3; ++corner) {
            const uint32_t v = mesh.GetIndex(static_cast<size_t>(face) * 3 + corner);
            const FaceFrame& frame = faces[face];
            const Vec3 normal = Vec3Normalize(frame.normal);
            // A face without area has no normal to compare; its zero product would pass for an
            // edge at a threshold of 0 or more.
            if (request.normals && Vec3Length(normal) > 0.0f &&
                Apart(normal, sums.normal[v], request.normalEdgeThreshold)) {
                return true;
            }
            if (frame.mapped && (Apart(frame.u, sums.u[v], request.partialEdgeThreshold) ||
                                 Apart(frame.v, sums.v[v], request.partialEdgeThreshold))) {
                return true;
            }
        }
    }
    return false;
}

// Existing normals are read as stored. The callers normalise a copy for their own use, and Write
// leaves the stored ones alone unless they were computed.
std::vector<Vec3> Normals(const Mesh& mesh, const Layout& layout, const VertexSums& sums, bool compute) {
    std::vector<Vec3> normals(mesh.GetNumVertices());
    for (uint32_t v = 0; v < normals.size(); ++v) {
        normals[v] = compute ? Vec3Normalize(sums.normal[v]) : mesh.ReadFloat3(*layout.normal, v);
    }
    return normals;
}

// Takes out the part of vector that lies along unit, which must have length one or zero; with zero
// the vector comes back unchanged.
Vec3 Without(const Vec3& vector, const Vec3& unit) { return vector - unit * Vec3Dot(vector, unit); }

// A unit vector perpendicular to the normal, from the axis least along it.
Vec3 AnyPerpendicular(const Vec3& normal) {
    const float x = std::fabs(normal.x);
    const float y = std::fabs(normal.y);
    const float z = std::fabs(normal.z);
    // The axis least along the normal cannot be parallel to it, so something is left after the
    // projection: for (0, 0, 1) x wins the tie and the result is (1, 0, 0).
    const Vec3 axis = x <= y && x <= z ? Vec3{1.0f, 0.0f, 0.0f}
                      : y <= z         ? Vec3{0.0f, 1.0f, 0.0f}
                                       : Vec3{0.0f, 0.0f, 1.0f};
    return Vec3Normalize(Without(axis, Vec3Normalize(normal)));
}

os::Result Write(Mesh& mesh, const Layout& layout, const Frames& frames, bool normals, bool tangents,
                 bool binormals) {
    std::span<uint8_t> bytes;
    const os::Result locked = mesh.LockVertexBuffer(&bytes);
    if (os::Failed(locked)) return locked;
    const auto put = [&](const VertexElement* element, const Vec3& value, uint32_t v) {
        std::memcpy(bytes.data() + static_cast<size_t>(v) * mesh.GetNumBytesPerVertex() + element->offset, &value,
                    sizeof value);
    };
    for (uint32_t v = 0; v < mesh.GetNumVertices(); ++v) {
        if (normals) put(layout.normal, frames.normal[v], v);
        if (tangents) put(layout.tangent, frames.tangent[v], v);
        if (binormals) put(layout.binormal, frames.binormal[v], v);
    }
    return mesh.UnlockVertexBuffer();
}

}  // namespace

// Only usage index 0 counts. A texture coordinate of a type HasUV refuses is reported apart, so
// that a caller can tell it from none at all.
TangentFrameElements FindTangentFrameElements(std::span<const VertexElement> declaration) {
    TangentFrameElements found;
    for (const VertexElement& element : declaration) {
        if (element.usageIndex != 0) continue;
        switch (element.usage) {
            case DeclUsage::Normal:
                found.normal = true;
                break;
            case DeclUsage::TexCoord:
                (HasUV(element.type) ? found.texCoord : found.otherTexCoord) = true;
                break;
            case DeclUsage::Tangent:
                found.tangent = true;
                break;
            case DeclUsage::Binormal:
                found.binormal = true;
                break;
            default:
                break;
        }
    }
    return found;
}

// Adds what is missing and lays the elements out afresh. A declaration with just a Float3 position
// becomes position at 0, normal at 12, texture coordinate at 24, binormal at 32 and tangent at 44.
// The caller's declaration is replaced only on success.
os::Result AddTangentFrameElements(std::span<const VertexElement> declaration, VertexDeclaration* edited) {
    if (edited == nullptr) return os::E_INVALIDARG;
    const TangentFrameElements found = FindTangentFrameElements(declaration);
    VertexDeclaration result(declaration.begin(), declaration.end());
    if (!found.normal) Insert(result, 1, DeclType::Float3, DeclUsage::Normal);
    // A texture coordinate of another type already holds usage index 0, so a second one would
    // clash with it.
    if (!found.texCoord && !found.otherTexCoord) Insert(result, 2, DeclType::Float2, DeclUsage::TexCoord);
    if (!found.binormal) result.push_back({0, 0, DeclType::Float3, 0, DeclUsage::Binormal, 0});
    if (!found.tangent) result.push_back({0, 0, DeclType::Float3, 0, DeclUsage::Tangent, 0});
    if (result.size() > kMaxDeclarationElements) return os::E_FAIL;
    uint32_t offset = 0;
    for (VertexElement& element : result) {
        element.offset = static_cast<uint16_t>(offset);
        offset += DeclTypeSize(element.type);
    }
    *edited = std::move(result);
    return os::S_OK;
}

os::Result ComputeTangentFrameEx(Mesh& mesh, const TangentFrameRequest& request) {
    Layout layout;
    const os::Result found = FindLayout(mesh, request.tangents, request.binormals, &layout);
    if (os::Failed(found)) return found;
    const std::vector<FaceFrame> faces = FramesOfFaces(mesh, layout);
    const VertexSums sums = SumAtVertices(mesh, faces);
    if (NeedsSplitting(mesh, faces, sums, request)) return os::E_FAIL;
    Frames frames{Normals(mesh, layout, sums, request.normals), std::vector<Vec3>(mesh.GetNumVertices()),
                  std::vector<Vec3>(mesh.GetNumVertices())};
    for (uint32_t v = 0; v < mesh.GetNumVertices(); ++v) {
        if (sums.faces[v] == 0) continue;
        const Vec3 n = Vec3Normalize(frames.normal[v]);
        // The tangent loses its part along n, the binormal its parts along n and t. Taking the
        // binormal from the v sum, not from a cross product, keeps the handedness of a mirrored
        // mapping.
        const Vec3 t = Vec3Normalize(Without(sums.u[v], n));
        const Vec3 b = Vec3Normalize(Without(Without(sums.v[v], n), t));
        // Directions along the normal, or along each other, leave no frame to keep.
        if (Vec3Length(t) == 0.0f || Vec3Length(b) == 0.0f) return os::E_FAIL;
        frames.tangent[v] = t;
        frames.binormal[v] = b;
    }
    return Write(mesh, layout, frames, request.normals, request.tangents, request.binormals);
}

// Applies no thresholds, so a vertex whose faces disagree or are unmapped still gets a frame.
os::Result ComputeTangentFrame(Mesh& mesh, bool computeNormals) {
    Layout layout;
    const os::Result found = FindLayout(mesh, true, true, &layout);
    if (os::Failed(found)) return found;
    const VertexSums sums = SumAtVertices(mesh, FramesOfFaces(mesh, layout));
    Frames frames{Normals(mesh, layout, sums, computeNormals), std::vector<Vec3>(mesh.GetNumVertices()),
                  std::vector<Vec3>(mesh.GetNumVertices())};
    for (uint32_t v = 0; v < mesh.GetNumVertices(); ++v) {
        if (sums.faces[v] == 0) continue;
        const Vec3 n = Vec3Normalize(frames.normal[v]);
        Vec3 t = Vec3Normalize(Without(sums.u[v], n));
        // The u sum is zero when the vertex's faces are all unmapped or cancel out, and it may
        // also lie along the normal; a perpendicular of the normal then stands in.
        if (Vec3Length(t) == 0.0f) t = AnyPerpendicular(n);
        frames.tangent[v] = t;
        // Follows from n and t alone, so the v directions have no say and the handedness is the
        // same at each vertex: n = (0, 0, 1) and t = (1, 0, 0) give (0, 1, 0).
        frames.binormal[v] = Vec3Cross(n, t);
    }
    return Write(mesh, layout, frames, computeNormals, true, true);
}

}  // namespace gfx
