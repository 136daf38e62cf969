// One mesh container from the meshes of one frame of an X file's scene.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/gfx/mesh/mesh.h"
#include "platform/gfx/mesh/mesh_skin_info.h"
#include "platform/gfx/mesh/x_file_parts.h"

#include <assimp/material.h>

namespace gfx {

namespace {

constexpr uint32_t kMax16BitVertices = 0xFFFF;
constexpr unsigned kMaxTexCoordSets = 8;

struct Layout {
    VertexDeclaration declaration;
    bool normals = false;
    bool colours = false;
    unsigned texCoordSets = 0;
};

struct Counts {
    uint64_t vertices = 0;
    uint64_t faces = 0;
};

bool IsTriangle(const aiFace& face) { return face.mNumIndices == 3; }

Layout LayoutOf(std::span<const aiMesh* const> meshes) {
    Layout layout;
    for (const aiMesh* mesh : meshes) {
        layout.normals = layout.normals || mesh->HasNormals();
        layout.colours = layout.colours || mesh->HasVertexColors(0);
        layout.texCoordSets = std::max(layout.texCoordSets, std::min(mesh->GetNumUVChannels(), kMaxTexCoordSets));
    }
    uint16_t offset = 0;
    auto add = [&](DeclType type, DeclUsage usage, uint8_t index) {
        layout.declaration.push_back({0, offset, type, 0, usage, index});
        offset = static_cast<uint16_t>(offset + DeclTypeSize(type));
    };
    add(DeclType::Float3, DeclUsage::Position, 0);
    if (layout.normals) add(DeclType::Float3, DeclUsage::Normal, 0);
    if (layout.colours) add(DeclType::D3DColor, DeclUsage::Color, 0);
    for (unsigned set = 0; set < layout.texCoordSets; ++set)
        add(DeclType::Float2, DeclUsage::TexCoord, static_cast<uint8_t>(set));
    return layout;
}

Counts CountsOf(std::span<const aiMesh* const> meshes) {
    Counts counts;
    for (const aiMesh* mesh : meshes) {
        counts.vertices += mesh->mNumVertices;
        counts.faces += std::count_if(mesh->mFaces, mesh->mFaces + mesh->mNumFaces, IsTriangle);
    }
    return counts;
}

uint8_t ColourByte(float value) { return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

ColourValue ColourOf(const aiMaterial& material, const char* key, unsigned type, unsigned index) {
    aiColor4D colour(0.0f, 0.0f, 0.0f, 0.0f);
    material.Get(key, type, index, colour);
    return {colour.r, colour.g, colour.b, colour.a};
}

Material MaterialOf(const aiScene& scene, unsigned index) {
    Material material{};
    if (index >= scene.mNumMaterials) return material;
    const aiMaterial& source = *scene.mMaterials[index];
    material.colours.diffuse = ColourOf(source, AI_MATKEY_COLOR_DIFFUSE);
    material.colours.ambient = ColourOf(source, AI_MATKEY_COLOR_AMBIENT);
    material.colours.specular = ColourOf(source, AI_MATKEY_COLOR_SPECULAR);
    material.colours.emissive = ColourOf(source, AI_MATKEY_COLOR_EMISSIVE);
    source.Get(AI_MATKEY_SHININESS, material.colours.power);
    aiString texture;
    if (source.GetTexture(aiTextureType_DIFFUSE, 0, &texture) == aiReturn_SUCCESS)
        material.textureFilename = texture.C_Str();
    return material;
}

class ContainerWriter {
public:
    ContainerWriter(Mesh& mesh, const Layout& layout, std::span<uint8_t> vertices, std::span<uint8_t> indices,
                    std::span<uint32_t> attributes)
        : m_mesh(mesh), m_layout(layout), m_vertices(vertices), m_indices(indices), m_attributes(attributes) {}

    void Write(const aiMesh& source, uint32_t attribute, std::vector<SkinBone>& bones) {
        for (unsigned v = 0; v < source.mNumVertices; ++v) WriteVertex(source, v, m_baseVertex + v);
        for (unsigned f = 0; f < source.mNumFaces; ++f) {
            const aiFace& face = source.mFaces[f];
            if (!IsTriangle(face)) continue;
            for (unsigned corner = 0; corner < 3; ++corner) WriteIndex(m_baseVertex + face.mIndices[corner]);
            m_attributes[m_face++] = attribute;
        }
        for (unsigned b = 0; b < source.mNumBones; ++b) AddBone(*source.mBones[b], bones);
        m_baseVertex += source.mNumVertices;
    }

private:
    void Put(const VertexElement* element, uint32_t vertex, const void* value, size_t size) {
        std::memcpy(m_vertices.data() + static_cast<size_t>(vertex) * m_mesh.GetNumBytesPerVertex() + element->offset,
                    value, size);
    }

    void WriteVertex(const aiMesh& source, unsigned from, uint32_t to) {
        const VertexDeclaration& declaration = m_layout.declaration;
        const aiVector3D& p = source.mVertices[from];
        const float position[3] = {p.x, p.y, p.z};
        Put(FindElement(declaration, DeclUsage::Position, 0), to, position, sizeof position);
        if (source.HasNormals()) {
            const aiVector3D& n = source.mNormals[from];
            const float normal[3] = {n.x, n.y, n.z};
            Put(FindElement(declaration, DeclUsage::Normal, 0), to, normal, sizeof normal);
        }
        if (source.HasVertexColors(0)) {
            const aiColor4D& c = source.mColors[0][from];
            // A packed colour lies in memory as blue, green, red, alpha.
            const uint8_t colour[4] = {ColourByte(c.b), ColourByte(c.g), ColourByte(c.r), ColourByte(c.a)};
            Put(FindElement(declaration, DeclUsage::Color, 0), to, colour, sizeof colour);
        }
        for (unsigned set = 0; set < m_layout.texCoordSets; ++set) {
            if (!source.HasTextureCoords(set)) continue;
            const aiVector3D& t = source.mTextureCoords[set][from];
            const float texCoord[2] = {t.x, t.y};
            Put(FindElement(declaration, DeclUsage::TexCoord, static_cast<uint8_t>(set)), to, texCoord,
                sizeof texCoord);
        }
    }

    void WriteIndex(uint32_t index) {
        if (m_mesh.Uses32BitIndices()) {
            std::memcpy(m_indices.data() + m_corner * 4, &index, 4);
        } else {
            const auto narrow = static_cast<uint16_t>(index);
            std::memcpy(m_indices.data() + m_corner * 2, &narrow, 2);
        }
        ++m_corner;
    }

    void AddBone(const aiBone& source, std::vector<SkinBone>& bones) {
        const std::string name = source.mName.C_Str();
        auto bone = std::find_if(bones.begin(), bones.end(), [&](const SkinBone& b) { return b.name == name; });
        if (bone == bones.end()) {
            bones.push_back({name, FromSceneMatrix(source.mOffsetMatrix), {}, {}});
            bone = bones.end() - 1;
        }
        for (unsigned w = 0; w < source.mNumWeights; ++w) {
            bone->vertices.push_back(m_baseVertex + source.mWeights[w].mVertexId);
            bone->weights.push_back(source.mWeights[w].mWeight);
        }
    }

    Mesh& m_mesh;
    const Layout& m_layout;
    std::span<uint8_t> m_vertices;
    std::span<uint8_t> m_indices;
    std::span<uint32_t> m_attributes;
    uint32_t m_baseVertex = 0;
    size_t m_corner = 0;
    size_t m_face = 0;
};

struct MadeParts {
    ~MadeParts() {
        ReleaseAndClear(mesh);
        ReleaseAndClear(skinInfo);
    }
    Mesh* mesh = nullptr;
    SkinInfo* skinInfo = nullptr;
};

}  // namespace

os::Result BuildMeshContainer(const aiScene& scene, std::span<const unsigned int> meshIndices, const char* name,
                              uint32_t meshOptions, Device* device, AllocateHierarchy& allocator,
                              MeshContainer** container) {
    std::vector<const aiMesh*> meshes;
    for (unsigned index : meshIndices) {
        if (index < scene.mNumMeshes) meshes.push_back(scene.mMeshes[index]);
    }
    const Counts counts = CountsOf(meshes);
    // A frame whose meshes hold no triangles gets no container.
    if (counts.faces == 0) return os::S_OK;
    if (counts.vertices > UINT32_MAX || counts.faces > UINT32_MAX) return os::E_OUTOFMEMORY;
    const Layout layout = LayoutOf(meshes);
    const uint32_t options = counts.vertices > kMax16BitVertices ? meshOptions | kMesh32Bit : meshOptions;

    MadeParts made;
    os::Result result = CreateMesh(static_cast<uint32_t>(counts.faces), static_cast<uint32_t>(counts.vertices), options,
                                   layout.declaration, device, &made.mesh);
    if (os::Failed(result)) return result;
    std::span<uint8_t> vertices, indices;
    std::span<uint32_t> attributes;
    made.mesh->LockVertexBuffer(&vertices);
    made.mesh->LockIndexBuffer(&indices);
    made.mesh->LockAttributeBuffer(&attributes);
    ContainerWriter writer(*made.mesh, layout, vertices, indices, attributes);
    std::vector<Material> materials;
    std::vector<SkinBone> bones;
    for (const aiMesh* mesh : meshes) {
        writer.Write(*mesh, static_cast<uint32_t>(materials.size()), bones);
        materials.push_back(MaterialOf(scene, mesh->mMaterialIndex));
    }
    made.mesh->UnlockVertexBuffer();
    made.mesh->UnlockIndexBuffer();
    made.mesh->UnlockAttributeBuffer();

    std::vector<uint32_t> adjacency;
    result = made.mesh->GenerateAdjacency(0.0f, &adjacency);
    if (os::Succeeded(result) && !bones.empty()) {
        result = CreateSkinInfo(made.mesh->GetNumVertices(), std::move(bones), &made.skinInfo);
    }
    if (os::Failed(result)) return result;
    return allocator.CreateMeshContainer(name, made.mesh, materials, {}, adjacency, made.skinInfo, container);
}

}  // namespace gfx
