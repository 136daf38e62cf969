/*
 * Turns a mesh and its skin into a mesh that a vertex shader can blend from a bone palette. The
 * bone lists are first turned round into a short weight list per vertex; the faces are then split
 * into groups by material and by the bones they need, and each group gets its own vertex copies.
 * The group number ties the steps together: it serves as the new mesh's attribute id and leads
 * from the final attribute table back to material and bones. The result is filled in only after
 * the mesh is complete.
 */
#include "platform/gfx/mesh/mesh_skinning.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

namespace gfx {

namespace {

struct Influence {
    uint32_t bone;
    float weight;
};

using Influences = std::vector<std::vector<Influence>>;

Influences GatherInfluences(const SkinInfo& skin) {
    Influences influences(skin.GetNumVertices());
    for (uint32_t bone = 0; bone < skin.GetNumBones(); ++bone) {
        const std::span<const uint32_t> vertices = skin.GetBoneVertices(bone);
        const std::span<const float> weights = skin.GetBoneWeights(bone);
        for (size_t i = 0; i < vertices.size(); ++i) {
            // Only positive weights enter, so the sum below cannot be zero for a list that has
            // entries.
            if (weights[i] > 0.0f) influences[vertices[i]].push_back({bone, weights[i]});
        }
    }
    for (std::vector<Influence>& list : influences) {
        std::stable_sort(list.begin(), list.end(), [](const Influence& a, const Influence& b) { return a.weight > b.weight; });
        // Weights 0.4, 0.3, 0.2, 0.06 and 0.04 lose the last; the rest are divided by 0.96, so the
        // first becomes about 0.417.
        if (list.size() > kMaxVertexInfluences) list.resize(kMaxVertexInfluences);
        float sum = 0.0f;
        for (const Influence& influence : list) sum += influence.weight;
        for (Influence& influence : list) influence.weight /= sum;
    }
    return influences;
}

// Faces of one material that share a palette; a bone's place in the bones list is the slot number
// written into the vertices.
struct Group {
    uint32_t attribId;
    std::vector<uint32_t> faces;
    std::vector<uint32_t> bones;  // palette slot order
};

// A set, so a bone shared by several corners counts once; with four influences per corner a face
// names at most 12.
std::set<uint32_t> FaceBones(const Mesh& mesh, const Influences& influences, uint32_t face) {
    std::set<uint32_t> bones;
    for (uint32_t corner = 0; corner < 3; ++corner) {
        for (const Influence& influence : influences[mesh.GetIndex(face * 3 + corner)]) bones.insert(influence.bone);
    }
    return bones;
}

// Fills groups greedily: only the last group is tried for a face, which keeps the face order
// within a material.
std::vector<Group> BuildGroups(const Mesh& mesh, const Influences& influences, uint32_t paletteSize) {
    std::vector<uint32_t> order(mesh.GetNumFaces());
    for (uint32_t face = 0; face < order.size(); ++face) order[face] = face;
    const std::span<const uint32_t> attributes = mesh.AttributeIds();
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return attributes[a] < attributes[b]; });
    std::vector<Group> groups;
    for (uint32_t face : order) {
        const std::set<uint32_t> bones = FaceBones(mesh, influences, face);
        Group* group = groups.empty() || groups.back().attribId != attributes[face] ? nullptr : &groups.back();
        size_t added = 0;
        if (group != nullptr) {
            for (uint32_t bone : bones) added += std::count(group->bones.begin(), group->bones.end(), bone) == 0;
        }
        // With a palette of 4, a group holding bones 1, 2, 3 and a face needing 3, 4, 5 would make
        // five bones, so the face opens a new group.
        if (group == nullptr || group->bones.size() + added > paletteSize) {
            groups.push_back({attributes[face], {}, {}});
            // push_back may move the groups in memory, so the pointer is taken afresh.
            group = &groups.back();
        }
        for (uint32_t bone : bones) {
            if (std::count(group->bones.begin(), group->bones.end(), bone) == 0) group->bones.push_back(bone);
        }
        group->faces.push_back(face);
    }
    return groups;
}

void CopyElement(const Mesh& source, DeclUsage usage, uint32_t vertex, uint8_t* target, uint32_t bytes) {
    const VertexElement* element = FindElement(source.GetDeclaration(), usage, 0);
    if (element == nullptr || DeclTypeSize(element->type) < bytes) return;
    const size_t at = static_cast<size_t>(vertex) * source.GetNumBytesPerVertex() + element->offset;
    std::memcpy(target, source.VertexBytes().data() + at, bytes);
}

// The byte offsets here must match IndexedBlendedDeclaration: 0, 12, 24, 28 and 40, for 48 bytes
// in all.
void WriteVertex(const Mesh& source, uint32_t vertex, const std::vector<Influence>& influences, const Group& group,
                 uint8_t* target) {
    CopyElement(source, DeclUsage::Position, vertex, target, 12);
    float weights[3] = {};
    uint8_t slots[4] = {};
    for (size_t i = 0; i < influences.size(); ++i) {
        // Only three weights have room. With 0.5, 0.3, 0.15 and 0.05 the last is left to be found
        // as one minus the others, while its slot is still stored.
        if (i < 3) weights[i] = influences[i].weight;
        // The search succeeds because BuildGroups put the bones of each face's corners into the
        // group.
        const auto slot = std::find(group.bones.begin(), group.bones.end(), influences[i].bone) - group.bones.begin();
        slots[i] = static_cast<uint8_t>(slot);
    }
    std::memcpy(target + 12, weights, sizeof weights);
    std::memcpy(target + 24, slots, sizeof slots);
    CopyElement(source, DeclUsage::Normal, vertex, target + 28, 12);
    CopyElement(source, DeclUsage::TexCoord, vertex, target + 40, 8);
}

}  // namespace

VertexDeclaration IndexedBlendedDeclaration() {
    return {{0, 0, DeclType::Float3, 0, DeclUsage::Position, 0},
            {0, 12, DeclType::Float3, 0, DeclUsage::BlendWeight, 0},
            {0, 24, DeclType::UByte4, 0, DeclUsage::BlendIndices, 0},
            {0, 28, DeclType::Float3, 0, DeclUsage::Normal, 0},
            {0, 40, DeclType::Float2, 0, DeclUsage::TexCoord, 0}};
}

os::Result ConvertToIndexedBlendedMesh(const SkinInfo& skin, const Mesh& source, uint32_t options,
                                       uint32_t paletteSize, IndexedBlendedMesh* result) {
    if (result == nullptr || paletteSize < kMaxVertexInfluences || skin.GetNumVertices() != source.GetNumVertices()) {
        return os::D3DERR_INVALIDCALL;
    }
    // FaceBones looks up influences by these indices, so they are checked before the grouping.
    for (size_t i = 0; i < static_cast<size_t>(source.GetNumFaces()) * 3; ++i) {
        if (source.GetIndex(i) >= source.GetNumVertices()) return os::D3DERR_INVALIDCALL;
    }
    const Influences influences = GatherInfluences(skin);
    const std::vector<Group> groups = BuildGroups(source, influences, paletteSize);
    // Each group has its own copies of the vertices it uses, with slots of its own palette.
    std::vector<std::pair<uint32_t, uint32_t>> vertices;  // (group, source vertex)
    std::vector<uint32_t> indices;
    for (uint32_t g = 0; g < groups.size(); ++g) {
        std::map<uint32_t, uint32_t> renumbered;
        for (uint32_t face : groups[g].faces) {
            for (uint32_t corner = 0; corner < 3; ++corner) {
                const uint32_t vertex = source.GetIndex(face * 3 + corner);
                // The number offered is used only for a vertex new to this group. If group 0 uses
                // 7, 9, 4 they become 0, 1, 2; vertex 9 met again in group 1 gets a copy with
                // number 3.
                const auto [at, fresh] = renumbered.emplace(vertex, static_cast<uint32_t>(vertices.size()));
                if (fresh) vertices.emplace_back(g, vertex);
                indices.push_back(at->second);
            }
        }
    }
    const VertexDeclaration declaration = IndexedBlendedDeclaration();
    Mesh* mesh = nullptr;
    // kMesh32Bit is forced because the uint32_t indices are copied in as raw bytes below.
    os::Result made = CreateMesh(source.GetNumFaces(), static_cast<uint32_t>(vertices.size()), options | kMesh32Bit,
                                 declaration, source.GetDevice(), &mesh);
    if (os::Failed(made)) return made;
    std::span<uint8_t> bytes;
    mesh->LockVertexBuffer(&bytes);
    const uint32_t stride = mesh->GetNumBytesPerVertex();
    for (size_t v = 0; v < vertices.size(); ++v) {
        const auto [g, vertex] = vertices[v];
        WriteVertex(source, vertex, influences[vertex], groups[g], bytes.data() + v * stride);
    }
    mesh->UnlockVertexBuffer();
    std::span<uint8_t> indexBytes;
    mesh->LockIndexBuffer(&indexBytes);
    std::memcpy(indexBytes.data(), indices.data(), indices.size() * sizeof(uint32_t));
    mesh->UnlockIndexBuffer();
    std::span<uint32_t> attributes;
    mesh->LockAttributeBuffer(&attributes);
    size_t face = 0;
    for (uint32_t g = 0; g < groups.size(); ++g) {
        // The indices were laid down group by group, so a running face number meets the same faces
        // here.
        for (size_t i = 0; i < groups[g].faces.size(); ++i) attributes[face++] = g;
    }
    mesh->UnlockAttributeBuffer();
    // Faces are already sorted by group and vertices numbered by first use, so what this call adds
    // is the attribute table read below.
    made = mesh->OptimizeInplace(kOptimizeAttrSort | kOptimizeVertexCache, {}, nullptr);
    if (os::Failed(made)) {
        mesh->Release();
        return made;
    }
    result->mesh = mesh;
    result->maxVertexInfluences = 0;
    for (const std::vector<Influence>& list : influences) {
        result->maxVertexInfluences = std::max(result->maxVertexInfluences, static_cast<uint32_t>(list.size()));
    }
    result->combinations.clear();
    for (const AttributeRange& range : mesh->GetAttributeTable()) {
        BoneCombination combination{groups[range.attribId].attribId, range.faceStart, range.faceCount,
                                    range.vertexStart, range.vertexCount, groups[range.attribId].bones};
        combination.boneIds.resize(paletteSize, kUnusedBone);
        result->combinations.push_back(std::move(combination));
    }
    return os::S_OK;
}

}  // namespace gfx
