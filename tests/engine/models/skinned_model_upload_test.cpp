/*
 * Follows the values that Render hands to an effect: the lights near the model, the shadow
 * texture, the stored shader parameters and the device material. One triangle is drawn with a
 * shared effect whose parameters are read back afterwards. Lights come from a manager placed in
 * g_pLightManager, whose Update has to run after lights are added so that its nearest list
 * includes them. Stored parameters come from the model info, first from the material's entries and
 * then from the main ones. The masks made from the effect decide which automatic parameters are
 * written.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/engine_globals_reset.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/light.h"
#include "engine/graphics/light_manager.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_manager.h"
#include "engine/model_info/model_info.h"
#include "engine/model_info/model_info_globals.h"
#include "engine/model_info/shared_effect_table.h"
#include "engine/models/model_hierarchy_allocator.h"
#include "engine/models/model_render_state.h"
#include "engine/models/models_globals.h"
#include "engine/models/skinned_model.h"
#include "platform/gfx/mesh/mesh.h"
#include "platform/gfx/null/null_device.h"
#include "tests/engine/model_test_parts.h"

namespace {

using zovk::test::SmallBackBuffer;
// The light array, its count and textureShadow are filled by the renderer. fGlow, iMode, vTint and
// textureDetail are there for stored parameters to find by name.
constexpr const char* kUploadEffect = R"(
struct Light {
    int iType; bool bEnabled; float4 vPosition; float4 vDirection; float4 colour; float fRange; bool bShadowActive;
};
Light light[8];
int iNumberOfLights;
texture textureShadow;
float fGlow;
int iMode;
float4 vTint;
texture textureDetail;
technique Main { pass P0 {} }
)";

// Levels store the lit mark; the tests set it directly.
class LitLight : public CLight {
public:
    void SetLit() { m_lit = 1; }
};

// Places lights as the game's manager does: a slot, its used bit, one more slot to scan.
class SlotManager : public CLightManager {
public:
    // The id is 100 plus the slot, so an uploaded id tells which light it came from. Slots have to
    // be filled from 0 without gaps: the manager scans m_slotCount of them, and a first light in
    // slot 3 would raise the count to 1 and lie outside the scan.
    LitLight* Place(int32_t slot, const CVector3& position, float range) {
        auto* light = new LitLight;
        light->Create(100 + slot, 1.0f, 0.5f, 0.25f, 1.0f, kLightPoint, range, static_cast<int16_t>(slot), 0);
        light->SetPosition(position);
        light->Enable();
        light->SetLit();
        m_lights[slot] = light;
        m_usedMask[slot] = true;
        ++m_slotCount;
        return light;
    }
};

class SkinnedModelUploads : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngineGlobals();
        ASSERT_EQ(m_allocator.CreateFrame("Root", &m_model.m_rootFrame), os::S_OK);
        gfx::Mesh* mesh = Triangle();
        const std::vector<gfx::Material> materials(1);
        ASSERT_EQ(m_allocator.CreateMeshContainer("Mesh", mesh, materials, {}, {}, nullptr,
                                                  &m_model.m_rootFrame->meshContainer),
                  os::S_OK);
        // The container holds its own reference from here on.
        mesh->Release();
        m_model.SetupMeshContainers(&m_device, m_model.m_rootFrame, false);
        SharedEffect& shared = g_SharedEffects[0];
        ASSERT_EQ(gfx::CreateEffectFromText(&m_device, kUploadEffect, "upload.fx", shared.m_effect, nullptr), os::S_OK);
        // Without these flags Render wouldn't know which of the effect's parameters to fill.
        shared.m_masks = GetEffectAutoParameterFlags(shared.m_effect.get());
        // Override 1 selects entry 0 of the shared table, the effect just created.
        m_model.m_effectOverride = 1;
        ASSERT_EQ(m_device.CreateTexture(4, 4, 1, 0, gfx::Format::A8R8G8B8, gfx::Pool::Managed, &m_texture), os::S_OK);
        ASSERT_EQ(m_device.BeginScene(), os::S_OK);
    }

    void TearDown() override {
        m_model.Destroy();
        ResetEngineGlobals();
        // Released last, because the render state and the shared effect may still name the texture
        // until the globals are reset.
        gfx::ReleaseAndClear(m_texture);
    }

    static gfx::Mesh* Triangle() {
        // Position fills bytes 0 to 11 as three floats, so the normal starts at offset 12.
        const gfx::VertexDeclaration declaration = {{0, 0, gfx::DeclType::Float3, 0, gfx::DeclUsage::Position, 0},
                                                    {0, 12, gfx::DeclType::Float3, 0, gfx::DeclUsage::Normal, 0}};
        gfx::Mesh* mesh = nullptr;
        EXPECT_EQ(gfx::CreateMesh(1, 3, 0, declaration, nullptr, &mesh), os::S_OK);
        std::span<uint8_t> indices;
        mesh->LockIndexBuffer(&indices);
        // The mesh is created without options and so has 16-bit indices. The vertices stay
        // unwritten, since these tests look at parameters and not at shape.
        const uint16_t corners[3] = {0, 1, 2};
        std::memcpy(indices.data(), corners, sizeof corners);
        mesh->UnlockIndexBuffer();
        return mesh;
    }

    gfx::Effect& Effect() { return *g_SharedEffects[0].m_effect; }
    EffectAutoParameterMasks& Masks() { return g_SharedEffects[0].m_masks; }

    template <typename T>
    T Get(const std::string& name) {
        T value{};
        if constexpr (std::is_same_v<T, gfx::Vec4>) {
            EXPECT_EQ(Effect().GetVector(name, value), os::S_OK) << name;
        } else if constexpr (std::is_same_v<T, float>) {
            EXPECT_EQ(Effect().GetFloat(name, value), os::S_OK) << name;
        } else if constexpr (std::is_same_v<T, bool>) {
            EXPECT_EQ(Effect().GetBool(name, value), os::S_OK) << name;
        } else {
            EXPECT_EQ(Effect().GetInt(name, value), os::S_OK) << name;
        }
        return value;
    }

    // Null means that the effect has no shadow texture set.
    gfx::Texture* ShadowTexture() {
        gfx::EffectTexture texture;
        EXPECT_EQ(Effect().GetTexture("textureShadow", texture), os::S_OK);
        return texture.texture;
    }

    // Declared first and so destroyed last, after the model and allocator that were used with it.
    gfx::NullDevice m_device{gfx::Caps{}, SmallBackBuffer()};
    CModelHierarchyAllocator m_allocator;
    CSkinnedModel m_model;
    gfx::Texture* m_texture = nullptr;
};

// Builds names such as light[3].vPosition, which address one member of the effect's array.
std::string Member(int slot, const char* name) { return "light[" + std::to_string(slot) + "]." + name; }

TEST_F(SkinnedModelUploads, TheNearestLightsThatReachTheModelFillTheSlotsInOrder) {
    SlotManager manager;
    g_pLightManager = &manager;
    // Nine lights one to nine units away: the nearest eight are listed and all reach.
    std::vector<LitLight*> lights;
    for (int i = 0; i < 9; ++i) lights.push_back(manager.Place(i, CVector3(static_cast<float>(i + 1), 0, 0), 100.0f));
    // A direction with two different parts, to show below that the upload turns it round: (0, 0.6,
    // 0.8) arrives as (0, -0.6, -0.8), with w at 0.
    lights[0]->SetDirection(CVector3(0.0f, 0.6f, 0.8f));
    manager.Update(-1);
    // Each slot has its own mask. With the range flag taken out for slot 1 alone, slot 0 gets the
    // light's 100 while slot 1 keeps what was there before.
    Masks().lights[1] &= ~kAutoLightRange;
    m_model.Render(&m_device);
    EXPECT_EQ(Get<int32_t>("iNumberOfLights"), 8);
    ASSERT_EQ(m_model.m_lightCounts[0], 8);
    for (int slot = 0; slot < 8; ++slot) {
        // Light i stands at x = i + 1, so nearest first means that slot and light agree. The ninth
        // light, at x = 9, finds no slot.
        EXPECT_FLOAT_EQ(Get<gfx::Vec4>(Member(slot, "vPosition")).x, static_cast<float>(slot + 1)) << slot;
        EXPECT_EQ(m_model.m_lightIds[0][slot], 100 + slot);
    }
    const gfx::Vec4 direction = Get<gfx::Vec4>(Member(0, "vDirection"));
    EXPECT_FLOAT_EQ(direction.y, -0.6f);
    EXPECT_FLOAT_EQ(direction.z, -0.8f);
    EXPECT_FLOAT_EQ(direction.w, 0.0f);
    EXPECT_FLOAT_EQ(Get<gfx::Vec4>(Member(0, "colour")).y, 0.5f);
    EXPECT_EQ(Get<int32_t>(Member(0, "iType")), kLightPoint);
    EXPECT_TRUE(Get<bool>(Member(0, "bEnabled")));
    EXPECT_FLOAT_EQ(Get<float>(Member(0, "fRange")), 100.0f);
    EXPECT_FLOAT_EQ(Get<float>(Member(1, "fRange")), 1000.0f) << "left out of slot 1's mask: the probe's placeholder";

    // A light nearer than all of them that does not reach the model is passed over.
    manager.Place(9, CVector3(0.5f, 0, 0), 0.1f);
    manager.Update(-1);
    m_model.Render(&m_device);
    EXPECT_EQ(Get<int32_t>("iNumberOfLights"), 7);
    // The remaining lights close up, so slot 0 holds light 100 and not the skipped light 109.
    EXPECT_EQ(m_model.m_lightIds[0][0], 100);
    EXPECT_FLOAT_EQ(Get<gfx::Vec4>(Member(0, "vPosition")).x, 1.0f);
}

TEST_F(SkinnedModelUploads, TheShadowTextureGoesWithAShadowActiveLightOnly) {
    SlotManager manager;
    g_pLightManager = &manager;
    LitLight* near = manager.Place(0, CVector3(1, 0, 0), 100.0f);
    LitLight* far = manager.Place(1, CVector3(2, 0, 0), 100.0f);
    manager.Update(-1);
    // Having a shadow texture is not enough: the first render has no shadow-active light and must
    // leave the parameter null.
    g_ModelRenderState.shadowTexture = m_texture;
    m_model.Render(&m_device);
    EXPECT_EQ(ShadowTexture(), nullptr);
    EXPECT_FALSE(Get<bool>(Member(1, "bShadowActive")));
    // The second slot is used on purpose, to show that the light casting the shadow need not be
    // the nearest. The manager isn't updated again, so Render has to read the flag from the light
    // itself.
    far->SetShadowActive(true);
    m_model.Render(&m_device);
    EXPECT_EQ(ShadowTexture(), m_texture);
    EXPECT_FALSE(Get<bool>(Member(0, "bShadowActive")));
    EXPECT_TRUE(Get<bool>(Member(1, "bShadowActive")));
    EXPECT_EQ(near->IsShadowActive(), false);
}

ShaderParam Stored(const char* name, int32_t kind, const std::vector<float>& values, bool applied) {
    ShaderParam param;
    std::strncpy(param.m_name, name, ShaderParam::kNameCapacity - 1);
    param.m_kind = kind;
    // Counts values, not bytes; a texture parameter passes none and gets 0.
    param.m_elementCount = static_cast<int32_t>(values.size());
    if (kind == kParamInt) {
        for (size_t i = 0; i < values.size(); ++i) {
            // The values arrive as floats, so integers are converted before their bytes are
            // stored. Copying the float's own bits would make 7 read back as 1088421888.
            const auto value = static_cast<int32_t>(values[i]);
            std::memcpy(param.m_values + i * 4, &value, 4);
        }
    } else if (!values.empty()) {
        // Skipped for an empty list, whose data pointer may be null; memcpy must not be given null
        // even for zero bytes.
        std::memcpy(param.m_values, values.data(), values.size() * sizeof(float));
    }
    param.m_applied = applied;
    return param;
}

TEST_F(SkinnedModelUploads, StoredParametersOfTheMaterialComeBeforeTheModelsAndTexturesMarkTheMaterial) {
    CTextureManager textures;
    // The extra reference covers the CTexture made from it, leaving the fixture's own for TearDown
    // to release.
    m_texture->AddRef();
    CTexture* detail = textures.CreateFromD3DTexture(m_texture);
    ASSERT_NE(detail, nullptr);
    CModelInfo info(5);
    m_model.m_modelInfo = &info;
    ShaderParam ownGlow = Stored("fGlow", kParamFloat, {2.5f}, true);
    ShaderParam mainGlow = Stored("fGlow", kParamFloat, {9.0f}, true);
    // Marked as not applied, yet it still hides the main parameter of the same name: neither 7 nor
    // 3 arrives and iMode stays 0.
    ShaderParam ownMode = Stored("iMode", kParamInt, {7}, false);
    ShaderParam mainMode = Stored("iMode", kParamInt, {3}, true);
    // The effect has no such parameter. It shares entry 2 with the main vTint, which must still be
    // applied, because parameters hide each other by name and not by position.
    ShaderParam ownElsewhere = Stored("vElsewhere", kParamFloat, {5, 5, 5, 5}, true);
    ShaderParam mainTint = Stored("vTint", kParamFloat, {1, 2, 3, 4}, true);
    ShaderParam mainDetail = Stored("textureNone", kParamTexture, {}, true);
    mainDetail.m_texture = detail;
    info.MaterialEntries(0, 0)[0] = &ownGlow;
    info.m_mainParameters[0] = &mainGlow;
    info.MaterialEntries(0, 0)[1] = &ownMode;
    info.m_mainParameters[1] = &mainMode;
    info.MaterialEntries(0, 0)[2] = &ownElsewhere;
    info.m_mainParameters[2] = &mainTint;
    info.m_mainParameters[3] = &mainDetail;

    m_model.Render(&m_device);
    EXPECT_FLOAT_EQ(Get<float>("fGlow"), 2.5f);
    EXPECT_EQ(Get<int32_t>("iMode"), 0) << "the material's own parameter of that name is not applied";
    EXPECT_FLOAT_EQ(Get<gfx::Vec4>("vTint").w, 4.0f);
    EXPECT_FALSE(m_model.m_textureSet[0][0]) << "the effect has no parameter of the texture's name";

    // strncpy fills the rest of the buffer with zeros, so nothing of the earlier name is left. The
    // effect does have this name, so the same stored texture now arrives and marks material 0.
    std::strncpy(mainDetail.m_name, "textureDetail", ShaderParam::kNameCapacity - 1);
    m_model.Render(&m_device);
    gfx::EffectTexture set;
    ASSERT_EQ(Effect().GetTexture("textureDetail", set), os::S_OK);
    EXPECT_EQ(set.texture, m_texture);
    EXPECT_TRUE(m_model.m_textureSet[0][0]);
    EXPECT_FALSE(m_model.m_textureSet[0][1]);
    // info is local and ends before the fixture's model does.
    m_model.m_modelInfo = nullptr;
}

TEST_F(SkinnedModelUploads, TheMaterialIsSetForEveryPassAndWithoutAnEffectOutsideTheShadowPass) {
    // The cast holds because the fixture's own allocator made this container.
    auto& container = static_cast<CModelMeshContainer&>(*m_model.m_rootFrame->meshContainer);
    container.materials[0].colours.diffuse = {0.1f, 0.2f, 0.3f, 0.4f};
    struct Case {
        const char* what;
        int32_t effect;
        int32_t pass;
        bool set;
    };
    // Only the shadow pass without an effect leaves the device material alone; the other three
    // rows must set it.
    const Case cases[] = {{"an effect's pass", 1, kMainRenderPass, true},
                          {"no effect, main pass", -1, kMainRenderPass, true},
                          {"no effect, deferred pass", -1, 1, true},
                          {"no effect, shadow pass", -1, kShadowRenderPass, false}};
    for (const Case& c : cases) {
        // Put back to the default before each case, so a material left by the previous one can't
        // pass for a new upload.
        ASSERT_EQ(m_device.SetMaterial(gfx::MaterialColours{}), os::S_OK);
        m_model.m_effectOverride = c.effect;
        g_ModelRenderState.passNumber = c.pass;
        m_model.Render(&m_device);
        gfx::MaterialColours colours;
        ASSERT_EQ(m_device.GetMaterial(&colours), os::S_OK);
        // Blue is 0.3 in the container's material and 0 in the default one, which makes it enough
        // to tell them apart.
        EXPECT_FLOAT_EQ(colours.diffuse.b, c.set ? 0.3f : 0.0f) << c.what;
    }
}

}  // namespace
