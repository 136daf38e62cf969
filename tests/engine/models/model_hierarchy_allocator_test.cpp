/*
 * Tests what the allocator makes of a mesh handed to CreateMeshContainer: a converted copy with a
 * tangent frame, faces sorted by material, and materials with their textures. Square builds the
 * input, Make passes it on and gives up the caller's reference, and the fixture holds one
 * container at a time. Textures are sought in temporary asset folders, and the error log tells
 * which of them failed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "basics/asset_folders.h"
#include "engine/models/model_hierarchy_allocator.h"
#include "platform/gfx/mesh/mesh.h"
#include "platform/gfx/null/null_device.h"
#include "tests/basics/log_fixture.h"
#include "tests/engine/model_test_parts.h"
#include "tests/support/image_writer.h"

namespace {

using gfx::DeclType;
using gfx::DeclUsage;
using zovk::test::SmallBackBuffer;

// The unit square of two faces, u along x and v down y, in the elements asked for.
struct SquareVertex {
    gfx::Vec3 position;
    gfx::Vec3 normal;
    gfx::Vec2 uv;
};
// v is 1 - y, so u grows along +x and v along -y. That is where the expected tangent (1, 0, 0) and
// binormal (0, -1, 0) come from.
const SquareVertex kSquare[4] = {{{0, 0, 0}, {0, 0, -1}, {0, 1}},
                                 {{1, 0, 0}, {0, 0, -1}, {1, 1}},
                                 {{1, 1, 0}, {0, 0, -1}, {1, 0}},
                                 {{0, 1, 0}, {0, 0, -1}, {0, 0}}};

// Returns a mesh with one reference, owned by the caller. The normal sits at offset 12, and the
// texture coordinate at 24 behind a normal or at 12 without one.
gfx::Mesh* Square(gfx::Device* device, bool normals, bool uvs, uint32_t faceMaterials = 0) {
    gfx::VertexDeclaration declaration = {{0, 0, DeclType::Float3, 0, DeclUsage::Position, 0}};
    uint16_t offset = 12;
    if (normals) declaration.push_back({0, offset, DeclType::Float3, 0, DeclUsage::Normal, 0});
    offset = static_cast<uint16_t>(offset + (normals ? 12 : 0));
    if (uvs) declaration.push_back({0, offset, DeclType::Float2, 0, DeclUsage::TexCoord, 0});
    gfx::Mesh* mesh = nullptr;
    EXPECT_EQ(gfx::CreateMesh(2, 4, gfx::kMeshManaged, declaration, device, &mesh), os::S_OK);
    std::span<uint8_t> bytes;
    mesh->LockVertexBuffer(&bytes);
    for (uint32_t v = 0; v < 4; ++v) {
        uint8_t* at = bytes.data() + v * mesh->GetNumBytesPerVertex();
        std::memcpy(at, &kSquare[v].position, 12);
        if (normals) std::memcpy(at + 12, &kSquare[v].normal, 12);
        if (uvs) std::memcpy(at + (normals ? 24 : 12), &kSquare[v].uv, 8);
    }
    mesh->UnlockVertexBuffer();
    mesh->LockIndexBuffer(&bytes);
    // The faces share the diagonal from 0 to 2 and wind so that a normal computed from them is (0,
    // 0, -1), the same as the stored one: for the first, (0, 1, 0) x (1, 1, 0).
    const uint16_t indices[6] = {0, 3, 2, 0, 2, 1};
    std::memcpy(bytes.data(), indices, sizeof indices);
    mesh->UnlockIndexBuffer();
    std::span<uint32_t> attributes;
    mesh->LockAttributeBuffer(&attributes);
    // Only the first face is set and the second keeps material 0, so faceMaterials 1 gives the
    // unsorted ids {1, 0}.
    attributes[0] = faceMaterials;
    mesh->UnlockAttributeBuffer();
    return mesh;
}

gfx::Material Textured(const std::string& texture) {
    gfx::Material material{};
    material.textureFilename = texture;
    return material;
}

class ModelHierarchyAllocatorTest : public zovk::test::LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        SetAssetFolders(folder.Wide(u"project").c_str(), folder.Wide(u"data").c_str(), folder.Wide(u"program").c_str());
        g_pErrorLog = new CErrorLog;
    }

    void TearDown() override {
        // The container goes while the device behind its mesh and textures is still alive.
        m_allocator.DestroyMeshContainer(m_container);
        LogFixture::TearDown();
    }

    // Destroys the container of the previous call, so a reference returned earlier is dead after
    // the next one. On the first call m_container is still null. The mesh is released here, so
    // hand in a new one or add a reference before.
    CModelMeshContainer& Make(gfx::Mesh* mesh, const std::vector<gfx::Material>& materials) {
        m_allocator.DestroyMeshContainer(m_container);
        m_container = nullptr;
        EXPECT_EQ(m_allocator.CreateMeshContainer("Square", mesh, materials, {}, {}, nullptr, &m_container), os::S_OK);
        mesh->Release();
        return *static_cast<CModelMeshContainer*>(m_container);
    }

    // The picture is 4 by 4, so its full mip chain is 4, 2, 1: three levels.
    void WriteImage(const std::string& relative) const {
        const std::vector<uint8_t> pixels = testsupport::SolidPixels(4, 4, {9, 8, 7, 255});
        const std::vector<uint8_t> png = testsupport::EncodeImage(testsupport::ImageKind::Png, 4, 4, 4, pixels);
        folder.Write(relative, std::string(png.begin(), png.end()));
    }

    gfx::NullDevice m_device{gfx::Caps{}, SmallBackBuffer()};
    CModelHierarchyAllocator m_allocator;
    gfx::MeshContainer* m_container = nullptr;
};

// An element the mesh lacks reads as -7 in each component, which no expectation here accepts, so
// it shows as a failed comparison instead of a null dereference.
gfx::Vec3 Read(const gfx::Mesh& mesh, DeclUsage usage, uint32_t vertex) {
    const gfx::VertexElement* element = mesh.FindFloat3(usage);
    return element != nullptr ? mesh.ReadFloat3(*element, vertex) : gfx::Vec3{-7, -7, -7};
}

TEST_F(ModelHierarchyAllocatorTest, TheContainersMeshIsACopyWithATangentFramePerVertex) {
    using enum DeclUsage;
    struct Case {
        const char* what;
        bool normals, uvs;
        std::vector<DeclUsage> layout;
        gfx::Vec3 tangent, binormal;
    };
    // Elements already present keep their order and the missing ones are added behind them.
    // Without texture coordinates there is no u or v direction to follow, so tangent and binormal
    // are zero, though a TexCoord element is still added.
    const Case cases[] = {
        {"normals and texture coordinates", true, true, {Position, Normal, TexCoord, Binormal, Tangent}, {1, 0, 0},
         {0, -1, 0}},
        {"normals computed first", false, true, {Position, TexCoord, Normal, Binormal, Tangent}, {1, 0, 0}, {0, -1, 0}},
        {"no texture coordinates to follow", true, false, {Position, Normal, TexCoord, Binormal, Tangent}, {0, 0, 0},
         {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gfx::Mesh* given = Square(&m_device, c.normals, c.uvs);
        // Square leaves one reference, this makes two, Make's release brings it back to one, and
        // the Release below must reach 0. A reference kept by the container would show there.
        given->AddRef();
        const CModelMeshContainer& container = Make(given, {});
        ASSERT_NE(container.mesh, given);
        EXPECT_EQ(given->Release(), 0u) << "the container holds its own copy";
        const gfx::Mesh& mesh = *container.mesh;
        EXPECT_TRUE(mesh.Uses32BitIndices());
        EXPECT_EQ(mesh.GetDevice(), &m_device);
        std::vector<DeclUsage> usages;
        for (const gfx::VertexElement& e : mesh.GetDeclaration()) usages.push_back(e.usage);
        EXPECT_EQ(usages, c.layout);
        for (uint32_t v = 0; v < 4; ++v) {
            const gfx::Vec3 normal = Read(mesh, DeclUsage::Normal, v);
            const gfx::Vec3 tangent = Read(mesh, DeclUsage::Tangent, v);
            const gfx::Vec3 binormal = Read(mesh, DeclUsage::Binormal, v);
            EXPECT_NEAR(normal.z, -1.0f, 1e-5f) << v;
            EXPECT_NEAR(tangent.x, c.tangent.x, 1e-5f) << v;
            EXPECT_NEAR(tangent.y + tangent.z, 0.0f, 1e-5f) << v;
            EXPECT_NEAR(binormal.y, c.binormal.y, 1e-5f) << v;
            EXPECT_NEAR(binormal.x + binormal.z, 0.0f, 1e-5f) << v;
        }
    }
}

TEST_F(ModelHierarchyAllocatorTest, TheFacesAreSortedByMaterialWithTheirAdjacency) {
    gfx::Mesh* mesh = Square(&m_device, true, true, 1);
    std::vector<uint32_t> adjacency;
    // These neighbours belong to the unsorted order. The diagonal is the last edge of one face and
    // the first of the other, so swapping the faces means the list has to be reordered with them.
    ASSERT_EQ(mesh->GenerateAdjacency(0.0f, &adjacency), os::S_OK);
    ASSERT_EQ(m_allocator.CreateMeshContainer("Square", mesh, std::vector<gfx::Material>(2), {}, adjacency, nullptr,
                                              &m_container),
              os::S_OK);
    mesh->Release();
    const gfx::Mesh& sorted = *m_container->mesh;
    EXPECT_EQ(std::vector<uint32_t>(sorted.AttributeIds().begin(), sorted.AttributeIds().end()),
              (std::vector<uint32_t>{0, 1}));
    ASSERT_EQ(sorted.GetAttributeTable().size(), 2u);
    std::vector<uint32_t> regenerated;
    ASSERT_EQ(sorted.GenerateAdjacency(0.0f, &regenerated), os::S_OK);
    EXPECT_EQ(m_container->adjacency, regenerated);
}

TEST_F(ModelHierarchyAllocatorTest, MaterialTexturesAreLoadedFromTheAssetFoldersOrLoggedAsMissing) {
    WriteImage("project/textures/Stone.png");
    WriteImage("data/textures/Moss.png");
    folder.Write("project/textures/Junk.png", "not an image");
    // One material for each outcome: found in the project folder, found in the data folder, found
    // nowhere, no name at all, and a file that is no image.
    const std::vector<gfx::Material> materials = {Textured("Stone.png"), Textured("Moss.png"), Textured("Missing.png"),
                                                  Textured(""), Textured("Junk.png")};
    const CModelMeshContainer& container = Make(Square(&m_device, true, true), materials);
    ASSERT_EQ(container.textures.size(), 5u);
    for (size_t m : {0u, 1u}) {
        ASSERT_NE(container.textures[m], nullptr) << m;
        gfx::SurfaceDesc desc;
        ASSERT_EQ(container.textures[m]->GetLevelDesc(0, &desc), os::S_OK);
        EXPECT_EQ(desc.format, gfx::Format::A8R8G8B8);
        EXPECT_EQ(desc.pool, gfx::Pool::Managed);
        EXPECT_EQ(container.textures[m]->GetLevelCount(), 1u);
    }
    for (size_t m : {2u, 3u, 4u}) EXPECT_EQ(container.textures[m], nullptr) << m;
    // The misses in the project and data folders are the asset lookup's own lines.
    const std::string junk = os::Utf16ToUtf8(folder.Wide(u"project")) + "\\textures\\Junk.png";
    // The empty name stands between Missing.png and Junk.png, yet no line appears between theirs,
    // so it is skipped silently. A file not found is logged by its bare name, one that does not
    // decode by its full path.
    EXPECT_TRUE(ErrorLog().ends_with("CreateMeshContainer failed to load Missing.png.\n"
                                     "CreateMeshContainer failed to load " + junk + ".\n"))
        << ErrorLog();
}

TEST_F(ModelHierarchyAllocatorTest, TexturesTakeTheMipLevelsOfTheLoadThatMadeTheHierarchy) {
    WriteImage("program/textures/Stone.png");
    // 0 asks for the whole chain, three levels here; the 2 below cuts it short.
    m_allocator.SetTextureMipLevels(0);
    EXPECT_EQ(Make(Square(&m_device, true, true), {Textured("Stone.png")}).textures[0]->GetLevelCount(), 3u);
    m_allocator.SetTextureMipLevels(2);
    EXPECT_EQ(Make(Square(&m_device, true, true), {Textured("Stone.png")}).textures[0]->GetLevelCount(), 2u);
    EXPECT_EQ(ErrorLog().find("CreateMeshContainer"), std::string::npos);
}

TEST_F(ModelHierarchyAllocatorTest, WithoutMaterialsOneGreyOneIsMadeAndAtMostSixAreKept) {
    const CModelMeshContainer& grey = Make(Square(&m_device, true, true), {});
    ASSERT_EQ(grey.materials.size(), 1u);
    const gfx::MaterialColours& colours = grey.materials[0].colours;
    EXPECT_FLOAT_EQ(colours.diffuse.r, 0.5f);
    EXPECT_FLOAT_EQ(colours.diffuse.a, 0.0f);
    EXPECT_FLOAT_EQ(colours.specular.g, 0.5f);
    EXPECT_FLOAT_EQ(colours.ambient.b, 0.5f);
    EXPECT_EQ(grey.materials[0].textureFilename, "");
    // Textures run parallel to materials, so a material without one has a null entry rather than
    // none.
    EXPECT_EQ(grey.textures, std::vector<gfx::Texture*>{nullptr});
    // This call destroys the container behind grey, so the checks on it have to come before.
    const CModelMeshContainer& many = Make(Square(&m_device, true, true), std::vector<gfx::Material>(8));
    EXPECT_EQ(many.materials.size(), 6u);
    EXPECT_EQ(many.textures.size(), 6u);
}

}  // namespace
