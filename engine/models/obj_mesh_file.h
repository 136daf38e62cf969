#pragma once
// One mesh from an OBJ text file: positions, normals and texture coordinates, split into
// subsets by material. Only geometry and material names are read; material libraries are
// named by the file but not read, so every material keeps the default colours below and
// has no texture.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/models/model_damage.h"
#include "platform/gfx/math/math_vector.h"
#include "platform/gfx/mesh/mesh.h"
#include "platform/os/result_code.h"

namespace gfx {
class Device;
}

constexpr int kObjNameCapacity = 260;

// Also the mesh's vertex layout: FLOAT3 position, FLOAT3 normal, FLOAT2 texture coordinate.
struct ObjVertex {
    gfx::Vec3 position;
    gfx::Vec3 normal;
    gfx::Vec2 texCoord;
};
static_assert(sizeof(ObjVertex) == 32);

struct ObjMaterial {
    char16_t name[kObjNameCapacity] = {};
    gfx::Vec3 ambient{0.2f, 0.2f, 0.2f};
    gfx::Vec3 diffuse{0.8f, 0.8f, 0.8f};
    gfx::Vec3 specular{1.0f, 1.0f, 1.0f};
    int32_t shininess = 0;
    float alpha = 1.0f;
    bool specularEnabled = false;
    char16_t textureFilename[kObjNameCapacity] = {};
};

class CObjMeshLoader {
public:
    CObjMeshLoader() = default;
    ~CObjMeshLoader();
    CObjMeshLoader(const CObjMeshLoader&) = delete;
    CObjMeshLoader& operator=(const CObjMeshLoader&) = delete;

    // Drops any previous content, reads the file and builds the mesh (32-bit indices, faces
    // sorted by material, vertices in the order the faces use them). Where the file was
    // found makes no difference. The results of LoadGeometry, or of the mesh's making.
    os::Result Create(gfx::Device* device, const char16_t* path, bool foundInProjectFolder);
    // E_FAIL when the file cannot be read, or when a "v", "vt", "vn" or "f" line lacks what it
    // needs: values that start with a number (read as a stream reads them, the rest of the line
    // passed over), three face corners whose indices name a position, texture coordinate and
    // normal read before (1-based). E_OUTOFMEMORY when memory runs out.
    os::Result LoadGeometry(const char16_t* path);
    // Empties everything, releases the mesh and forgets the device.
    void Destroy();

    // Null until Create succeeds.
    gfx::Mesh* GetMesh() const { return m_mesh; }
    int GetNumMaterials() const { return static_cast<int>(m_materials.size()); }
    // Null outside 0 .. count - 1; material 0 is "default".
    const ObjMaterial* GetMaterial(int index) const;
    // Why the file read gave no mesh, when its lines were at fault.
    const std::optional<ModelDamage>& GetDamage() const { return m_damage; }

private:
    class Parser;

    // The index of the vertex equal in all 32 bytes met before at that position, or of the
    // vertex appended; -1 when memory runs out.
    int32_t AddVertex(uint32_t positionIndex, const ObjVertex& vertex);
    // The material of that name, appended with the defaults when there is none.
    uint32_t FindOrAddMaterial(const std::u16string& name);
    os::Result BuildMesh();

    gfx::Device* m_device = nullptr;
    gfx::Mesh* m_mesh = nullptr;
    // Per position index, the vertices made from it.
    std::vector<std::vector<uint32_t>> m_vertexCache;
    std::vector<ObjVertex> m_vertices;
    std::vector<uint32_t> m_indices;
    std::vector<uint32_t> m_attributes;
    std::vector<std::unique_ptr<ObjMaterial>> m_materials;
    std::optional<ModelDamage> m_damage;
};
