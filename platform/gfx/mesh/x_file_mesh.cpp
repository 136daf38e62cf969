// The mesh containers of an X file's meshes: their vertices, triangles, materials, effect
// instances, adjacency and skin information.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/gfx/mesh/mesh.h"
#include "platform/gfx/mesh/mesh_skin_info.h"
#include "platform/gfx/mesh/x_file_parts.h"

namespace gfx {

namespace {

// The limit counts vertices, not indices: 65535 vertices have 65534 as their highest index.
constexpr uint32_t kMax16BitVertices = 0xFFFF;
constexpr uint32_t kNoNormal = UINT32_MAX;
// Vertices without a colour of their own are opaque white.
constexpr uint8_t kNoColour[4] = {255, 255, 255, 255};

// Each vertex is a position of the file with one of its normals: a position whose corners
// give it different normals becomes one vertex per normal, the first keeping its number.
struct Vertices {
    std::vector<uint32_t> position;  // of each vertex
    std::vector<uint32_t> normal;    // of each vertex, or kNoNormal
};

struct Triangles {
    std::vector<uint32_t> corners;     // vertex numbers, three per triangle
    std::vector<uint32_t> attributes;  // one per triangle
};

// The comparison is by bytes, so normals listed twice under different numbers count as one, while
// 0.0 and -0.0 count as different. Both numbers must lie within the mesh's normals.
bool SameNormal(const XFileMesh& mesh, uint32_t a, uint32_t b) {
    return a == b || std::memcmp(&mesh.normals[a], &mesh.normals[b], sizeof(Vec3)) == 0;
}

// Hands out vertex numbers while Triangulate walks the corners. The first positions.size()
// vertices are the file's positions under their own numbers, and splits are numbered after them as
// they arise: with 8 positions the first split is vertex 8. BonesOf relies on this order to find
// the splits.
class VertexSplitter {
public:
    explicit VertexSplitter(const XFileMesh& mesh) : m_mesh(mesh) {
        const auto count = static_cast<uint32_t>(mesh.positions.size());
        for (uint32_t p = 0; p < count; ++p) {
            m_vertices.position.push_back(p);
            // A provisional normal, replaced by that of the first corner to use the position. A
            // position no corner uses keeps it.
            m_vertices.normal.push_back(p < mesh.normals.size() ? p : kNoNormal);
        }
        m_claimed.assign(count, false);
    }

    // With 8 positions, asking for position 5 with normals 2, 7 and 2 again, where 2 and 7 differ,
    // gives 5, 8 and 5. The first call claims the vertex for normal 2, the second makes a split
    // and the third matches the claimed normal.
    uint32_t VertexOf(uint32_t position, uint32_t normal) {
        if (normal == kNoNormal) return position;
        if (!m_claimed[position]) {
            m_claimed[position] = true;
            m_vertices.normal[position] = normal;
        }
        if (SameNormal(m_mesh, m_vertices.normal[position], normal)) return position;
        // The size before the push is the number the new vertex will have. A pair seen before
        // finds its entry in the map and adds nothing, so numbers and vertices stay in step.
        const auto [split, added] = m_splits.try_emplace({position, normal}, m_vertices.position.size());
        if (added) {
            m_vertices.position.push_back(position);
            m_vertices.normal.push_back(normal);
        }
        return split->second;
    }

    // Empties the splitter, so it must come after the last VertexOf.
    Vertices Take() { return std::move(m_vertices); }

private:
    const XFileMesh& m_mesh;
    Vertices m_vertices;
    std::vector<bool> m_claimed;
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> m_splits;
};

uint32_t FaceMaterial(const XFileMesh& mesh, size_t face) {
    // Without a material list each face gets attribute 0. With a list of 0, 2, faces 1 and beyond
    // get 2.
    if (mesh.faceMaterials.empty()) return 0;
    // Faces past the list take the last entry.
    return mesh.faceMaterials[std::min(face, mesh.faceMaterials.size() - 1)];
}

// Faces of more than three corners are fans from their first corner.
Triangles Triangulate(const XFileMesh& mesh, VertexSplitter& splitter) {
    Triangles triangles;
    const bool normals = !mesh.normals.empty();
    size_t first = 0;
    for (size_t face = 0; face < mesh.faces.sizes.size(); ++face) {
        const size_t corners = mesh.faces.sizes[face];
        auto vertex = [&](size_t corner) {
            const size_t at = first + corner;
            // One index serves both lists, so when the mesh has normals its normal faces must have
            // the same corner counts, in the same order, as its faces.
            return splitter.VertexOf(mesh.faces.corners[at], normals ? mesh.normalFaces.corners[at] : kNoNormal);
        };
        // A face of five corners gives the triangles 0 1 2, 0 2 3 and 0 3 4, all with the face's
        // material. A face of fewer than three gives none, but its corners are still stepped over
        // below so that the next face starts in the right place.
        for (size_t c = 2; c < corners; ++c) {
            for (size_t corner : {size_t{0}, c - 1, c}) triangles.corners.push_back(vertex(corner));
            triangles.attributes.push_back(FaceMaterial(mesh, face));
        }
        first += corners;
    }
    return triangles;
}

// Packs the elements without gaps: a mesh with normals, colours and texture coordinates has them
// at offsets 12, 24 and 28, and the first extra element at 36.
VertexDeclaration LayoutOf(const XFileMesh& mesh) {
    VertexDeclaration declaration;
    uint16_t offset = 0;
    auto add = [&](DeclType type, DeclUsage usage, uint8_t index) {
        declaration.push_back({0, offset, type, 0, usage, index});
        offset = static_cast<uint16_t>(offset + DeclTypeSize(type));
    };
    add(DeclType::Float3, DeclUsage::Position, 0);
    if (!mesh.normals.empty()) add(DeclType::Float3, DeclUsage::Normal, 0);
    if (!mesh.colours.empty()) add(DeclType::D3DColor, DeclUsage::Color, 0);
    if (!mesh.texCoords.empty()) add(DeclType::Float2, DeclUsage::TexCoord, 0);
    for (const VertexElement& extra : mesh.declData.elements) {
        // The search covers what has been added so far, so an extra element yields both to the
        // mesh's own parts and to an earlier extra of the same usage and index.
        if (FindElement(declaration, extra.usage, extra.usageIndex) == nullptr)
            add(extra.type, extra.usage, extra.usageIndex);
    }
    return declaration;
}

// A NaN is replaced first because clamp would let it through and its conversion to an integer is
// undefined. Adding 0.5 rounds to nearest: 0.5 gives 128, and 1.0 gives 255.5, cut to 255.
uint8_t ColourByte(float value) {
    return static_cast<uint8_t>(std::clamp(std::isnan(value) ? 0.0f : value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Fills a locked vertex buffer, so it must be used between the lock and the unlock. It keeps
// references to the source mesh and to the target's declaration, and takes offsets and stride from
// the target.
class VertexWriter {
public:
    VertexWriter(const XFileMesh& mesh, const Mesh& target, std::span<uint8_t> bytes)
        : m_mesh(mesh), m_declaration(target.GetDeclaration()), m_stride(target.GetNumBytesPerVertex()),
          m_bytes(bytes) {
        for (const XFileVertexColour& colour : mesh.colours) {
            // A packed colour lies in memory as blue, green, red, alpha.
            const ColourValue& c = colour.colour;
            // When the file colours a vertex more than once, the last entry wins.
            m_colours[colour.vertex] = {ColourByte(c.b), ColourByte(c.g), ColourByte(c.r), ColourByte(c.a)};
        }
    }

    void Write(const Vertices& vertices) {
        for (size_t v = 0; v < vertices.position.size(); ++v) {
            // Colours, texture coordinates and extra data are looked up by the file's position p,
            // so a split vertex repeats them and differs from its original in the normal alone.
            const uint32_t p = vertices.position[v];
            Put(DeclUsage::Position, 0, v, &m_mesh.positions[p], sizeof(Vec3));
            if (vertices.normal[v] != kNoNormal) Put(DeclUsage::Normal, 0, v, &m_mesh.normals[vertices.normal[v]], sizeof(Vec3));
            if (!m_mesh.colours.empty()) {
                const auto colour = m_colours.find(p);
                Put(DeclUsage::Color, 0, v, colour != m_colours.end() ? colour->second.data() : kNoColour, 4);
            }
            if (!m_mesh.texCoords.empty()) Put(DeclUsage::TexCoord, 0, v, &m_mesh.texCoords[p], sizeof(Vec2));
            WriteDeclData(p, v);
        }
    }

private:
    // The element is used without a test for null. That holds because LayoutOf adds an element
    // under the same conditions under which Write and WriteDeclData put a value, so a change to
    // one needs the same change in the other.
    void Put(DeclUsage usage, uint8_t index, size_t vertex, const void* value, size_t size) {
        const VertexElement* element = FindElement(m_declaration, usage, index);
        std::memcpy(m_bytes.data() + vertex * m_stride + element->offset, value, size);
    }

    // Extra data goes where the mesh's own parts have not put theirs already.
    void WriteDeclData(uint32_t position, size_t vertex) {
        const XFileDeclData& data = m_mesh.declData;
        // The stored bytes hold one record per position of the file, not per vertex, so splits
        // read the same record as their original.
        const uint8_t* stored = data.bytes.data() + static_cast<size_t>(position) * data.storedVertexSize;
        for (const VertexElement& extra : data.elements) {
            if (IsOwnPart(extra)) continue;
            Put(extra.usage, extra.usageIndex, vertex, stored + extra.offset, DeclTypeSize(extra.type));
        }
    }

    // Mirrors the choices LayoutOf makes: an extra normal, for instance, is used only when the
    // mesh has no normals of its own.
    bool IsOwnPart(const VertexElement& e) const {
        if (e.usageIndex != 0) return false;
        return e.usage == DeclUsage::Position || (e.usage == DeclUsage::Normal && !m_mesh.normals.empty()) ||
               (e.usage == DeclUsage::Color && !m_mesh.colours.empty()) ||
               (e.usage == DeclUsage::TexCoord && !m_mesh.texCoords.empty());
    }

    const XFileMesh& m_mesh;
    const VertexDeclaration& m_declaration;
    size_t m_stride;
    std::span<uint8_t> m_bytes;
    std::map<uint32_t, std::array<uint8_t, 4>> m_colours;
};

void WriteTriangles(const Triangles& triangles, Mesh& mesh) {
    std::span<uint8_t> indices;
    std::span<uint32_t> attributes;
    mesh.LockIndexBuffer(&indices);
    mesh.LockAttributeBuffer(&attributes);
    for (size_t i = 0; i < triangles.corners.size(); ++i) {
        const uint32_t index = triangles.corners[i];
        if (mesh.Uses32BitIndices()) {
            std::memcpy(indices.data() + i * 4, &index, 4);
        } else {
            // Nothing is lost in narrowing, because BuildMeshContainer asks for 32-bit indices as
            // soon as there are more than 65535 vertices.
            const auto narrow = static_cast<uint16_t>(index);
            std::memcpy(indices.data() + i * 2, &narrow, 2);
        }
    }
    std::copy(triangles.attributes.begin(), triangles.attributes.end(), attributes.begin());
    mesh.UnlockIndexBuffer();
    mesh.UnlockAttributeBuffer();
}

// The weights of a file's position go to every vertex made of it; weights for one bone in
// several records make one bone.
std::vector<SkinBone> BonesOf(const XFileMesh& mesh, const Vertices& vertices) {
    // Lists, for each position, the splits made of it. The loop can begin at positions.size(),
    // since lower numbers are the positions themselves.
    std::vector<std::vector<uint32_t>> copies(mesh.positions.size());
    for (size_t v = mesh.positions.size(); v < vertices.position.size(); ++v)
        copies[vertices.position[v]].push_back(static_cast<uint32_t>(v));
    std::vector<SkinBone> bones;
    for (const XFileSkinWeights& weights : mesh.skin) {
        auto bone = std::find_if(bones.begin(), bones.end(), [&](const SkinBone& b) { return b.name == weights.bone; });
        // The first record for a bone gives it its offset matrix; later records for the same bone
        // add weights only.
        if (bone == bones.end()) bone = bones.insert(bones.end(), {weights.bone, weights.offset, {}, {}});
        for (size_t w = 0; w < weights.vertices.size(); ++w) {
            const uint32_t position = weights.vertices[w];
            bone->vertices.push_back(position);
            bone->weights.push_back(weights.weights[w]);
            // If position 5 was split into vertex 8, a weight of 0.5 on 5 is entered for both 5
            // and 8, so the copies move together and the surface does not tear along the split.
            // The position must be one of the mesh's own, as it indexes the list directly.
            for (uint32_t copy : copies[position]) {
                bone->vertices.push_back(copy);
                bone->weights.push_back(weights.weights[w]);
            }
        }
    }
    return bones;
}

// Gives up the local references on every way out of BuildMeshContainer, success included, so a
// container that keeps the mesh or the skin information needs references of its own.
struct MadeParts {
    ~MadeParts() {
        ReleaseAndClear(mesh);
        ReleaseAndClear(skinInfo);
    }
    Mesh* mesh = nullptr;
    SkinInfo* skinInfo = nullptr;
};

os::Result BuildMeshContainer(const XFileMesh& source, uint32_t meshOptions, Device* device,
                              AllocateHierarchy& allocator, MeshContainer** container) {
    VertexSplitter splitter(source);
    const Triangles triangles = Triangulate(source, splitter);
    // A mesh without triangles gets no container.
    if (triangles.attributes.empty()) return os::S_OK;
    // Taken after Triangulate, which adds the splits; a count made earlier would leave them out of
    // the buffer.
    const Vertices vertices = splitter.Take();
    const auto vertexCount = static_cast<uint32_t>(vertices.position.size());
    // 65535 vertices keep the caller's choice of index size, and 65536 force 32 bits.
    const uint32_t options = vertexCount > kMax16BitVertices ? meshOptions | kMesh32Bit : meshOptions;

    MadeParts made;
    os::Result result = CreateMesh(static_cast<uint32_t>(triangles.attributes.size()), vertexCount, options,
                                   LayoutOf(source), device, &made.mesh);
    if (os::Failed(result)) return result;
    std::span<uint8_t> bytes;
    made.mesh->LockVertexBuffer(&bytes);
    // The declaration is read back from the mesh just made, so the mesh must exist and be locked
    // before the writer is constructed.
    VertexWriter(source, *made.mesh, bytes).Write(vertices);
    made.mesh->UnlockVertexBuffer();
    WriteTriangles(triangles, *made.mesh);

    std::vector<uint32_t> adjacency;
    result = made.mesh->GenerateAdjacency(0.0f, &adjacency);
    // A mesh without skin records leaves skinInfo null, and the allocator is then called with that
    // null.
    if (os::Succeeded(result) && !source.skin.empty())
        result = CreateSkinInfo(vertexCount, BonesOf(source, vertices), &made.skinInfo);
    if (os::Failed(result)) return result;
    return allocator.CreateMeshContainer(source.name, made.mesh, source.materials, source.effects, adjacency,
                                         made.skinInfo, container);
}

}  // namespace

os::Result BuildMeshContainers(std::span<const XFileMesh> meshes, uint32_t meshOptions, Device* device,
                               AllocateHierarchy& allocator, MeshContainer** first) {
    MeshContainer** link = first;
    for (const XFileMesh& mesh : meshes) {
        const os::Result result = BuildMeshContainer(mesh, meshOptions, device, allocator, link);
        if (os::Failed(result)) return result;
        // The link moves on only when a container was made. For A, an empty B, and C, B leaves A's
        // next pointer null and C fills it. The test needs *first to be null on entry. After a
        // failure the containers made so far stay chained for the caller to hand back.
        if (*link != nullptr) link = &(*link)->next;
    }
    return os::S_OK;
}

}  // namespace gfx
