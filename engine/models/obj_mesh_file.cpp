/*
 * Builds one mesh from an OBJ file. Create empties the loader, lets LoadGeometry fill the vertex,
 * index and attribute vectors, and then BuildMesh copies them into the mesh's buffers and sorts
 * the faces by material. AddVertex and FindOrAddMaterial serve the parser, returning the number of
 * an equal item or appending a new one. The vectors are working storage, each freed once its
 * buffer is filled.
 */
#include "engine/models/obj_mesh_file.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>

#include "platform/gfx/resources/ref_counted.h"
#include "platform/os/text_cut.h"

namespace {

constexpr float kAdjacencyEpsilon = 1e-6f;

const gfx::VertexElement kObjDeclaration[] = {
    {0, 0, gfx::DeclType::Float3, 0, gfx::DeclUsage::Position, 0},
    {0, 12, gfx::DeclType::Float3, 0, gfx::DeclUsage::Normal, 0},
    {0, 24, gfx::DeclType::Float2, 0, gfx::DeclUsage::TexCoord, 0},
};

template <typename T>
void Free(std::vector<T>& items) {
    // clear() would keep the capacity; the swap hands the memory to a temporary that frees it.
    std::vector<T>().swap(items);
}

}  // namespace

CObjMeshLoader::~CObjMeshLoader() { Destroy(); }

os::Result CObjMeshLoader::Create(gfx::Device* device, const char16_t* path, bool) {
    Destroy();
    m_device = device;
    const os::Result result = LoadGeometry(path);
    return os::Failed(result) ? result : BuildMesh();
}

void CObjMeshLoader::Destroy() {
    Free(m_materials);
    Free(m_vertexCache);
    Free(m_vertices);
    Free(m_indices);
    Free(m_attributes);
    gfx::ReleaseAndClear(m_mesh);
    m_damage.reset();
    m_device = nullptr;
}

const ObjMaterial* CObjMeshLoader::GetMaterial(int index) const {
    return index >= 0 && index < GetNumMaterials() ? m_materials[index].get() : nullptr;
}

int32_t CObjMeshLoader::AddVertex(uint32_t positionIndex, const ObjVertex& vertex) {
    try {
        // Position 9 needs ten chains, hence the added one.
        if (positionIndex >= m_vertexCache.size()) m_vertexCache.resize(static_cast<size_t>(positionIndex) + 1);
        std::vector<uint32_t>& chain = m_vertexCache[positionIndex];
        for (uint32_t index : chain) {
            // ObjVertex is 32 bytes of floats with no padding, so the bytes compared are all
            // values. 0.0 and -0.0 differ here, which costs only an extra vertex.
            if (std::memcmp(&m_vertices[index], &vertex, sizeof vertex) == 0) return static_cast<int32_t>(index);
        }
        const auto index = static_cast<uint32_t>(m_vertices.size());
        m_vertices.push_back(vertex);
        chain.push_back(index);
        return static_cast<int32_t>(index);
    } catch (const std::bad_alloc&) {
        return -1;
    }
}

// The index returned is the attribute number that faces store, so the order of m_materials must
// not change afterwards.
uint32_t CObjMeshLoader::FindOrAddMaterial(const std::u16string& name) {
    for (size_t i = 0; i < m_materials.size(); ++i) {
        if (name == m_materials[i]->name) return static_cast<uint32_t>(i);
    }
    auto material = std::make_unique<ObjMaterial>();
    os::CopyCutUtf16(material->name, name);
    m_materials.push_back(std::move(material));
    return static_cast<uint32_t>(m_materials.size() - 1);
}

os::Result CObjMeshLoader::BuildMesh() {
    gfx::Mesh* mesh = nullptr;
    try {
        // Both counts are narrowed to 32 bits below, so larger ones are turned away first.
        if (m_vertices.size() > UINT32_MAX || m_indices.size() / 3 > UINT32_MAX) return os::E_OUTOFMEMORY;
        const auto faces = static_cast<uint32_t>(m_indices.size() / 3);
        os::Result result = gfx::CreateMesh(faces, static_cast<uint32_t>(m_vertices.size()),
                                            gfx::kMeshManaged | gfx::kMesh32Bit, kObjDeclaration, m_device, &mesh);
        if (os::Failed(result)) return result;
        std::span<uint8_t> bytes;
        mesh->LockVertexBuffer(&bytes);
        // The length comes from the locked buffer, which was made for this vertex count and the
        // 32-byte layout: 100 vertices take 3200 bytes.
        std::memcpy(bytes.data(), m_vertices.data(), bytes.size());
        mesh->UnlockVertexBuffer();
        Free(m_vertices);
        mesh->LockIndexBuffer(&bytes);
        std::memcpy(bytes.data(), m_indices.data(), bytes.size());
        mesh->UnlockIndexBuffer();
        Free(m_indices);
        std::span<uint32_t> attributes;
        mesh->LockAttributeBuffer(&attributes);
        std::copy_n(m_attributes.begin(), attributes.size(), attributes.begin());
        mesh->UnlockAttributeBuffer();
        Free(m_attributes);
        std::vector<uint32_t> adjacency;
        result = mesh->GenerateAdjacency(kAdjacencyEpsilon, &adjacency);
        if (os::Succeeded(result)) {
            result = mesh->OptimizeInplace(gfx::kOptimizeAttrSort | gfx::kOptimizeVertexCache, adjacency, nullptr);
        }
        if (os::Failed(result)) {
            mesh->Release();
            return result;
        }
    } catch (const std::bad_alloc&) {
        gfx::ReleaseAndClear(mesh);
        return os::E_OUTOFMEMORY;
    }
    // The member is set only once the mesh is complete; the failure paths above release the local
    // one, so m_mesh stays null.
    m_mesh = mesh;
    return os::S_OK;
}
