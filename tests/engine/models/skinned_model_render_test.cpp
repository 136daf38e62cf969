/*
 * Renders hand-built models on a null device and judges the result by counters: how many draws the
 * device saw and how often each effect was begun. The fixture creates a root frame and opens a
 * scene; AddContainers hangs meshes on the frame and sets them up, and Share fills the global
 * effect table. Tests then choose an effect through the override, the model info or the material
 * and call Render. The pass number and shadow effect sit in g_ModelRenderState, which Render
 * reads, so they have to be set before the call.
 */
#include <gtest/gtest.h>

#include "engine/engine_globals_reset.h"
#include "engine/model_info/model_info.h"
#include "engine/model_info/model_info_globals.h"
#include "engine/models/model_hierarchy_allocator.h"
#include "engine/models/model_render_state.h"
#include "engine/models/models_globals.h"
#include "engine/models/skinned_model.h"
#include "platform/gfx/mesh/mesh.h"
#include "platform/gfx/null/null_device.h"
#include "tests/engine/model_test_parts.h"

namespace {

using zovk::test::MaterialStrip;
using zovk::test::SmallBackBuffer;
constexpr const char* kLitEffect = R"(
float4x4 matWorld;
float4 colourMaterialDiffuse;
technique Main { pass P0 {} }
)";

std::unique_ptr<gfx::Effect> MakeEffect() {
    std::unique_ptr<gfx::Effect> effect;
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value.
    EXPECT_EQ(gfx::CreateEffectFromText(nullptr, kLitEffect, "lit.fx", effect, nullptr), os::S_OK);
    return effect;
}

class SkinnedModelRender : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(m_allocator.CreateFrame("Root", &m_model.m_rootFrame), os::S_OK);
        ResetEngineGlobals();
        ASSERT_EQ(m_device.BeginScene(), os::S_OK);
    }

    void TearDown() override {
        m_model.Destroy();
        // Tests leave a pass number and shared effects in globals, and the next test counts on
        // starting from the reset state.
        ResetEngineGlobals();
    }

    // Containers hang off the root frame, the first given first.
    void AddContainers(int count, uint32_t materials) {
        for (int i = 0; i < count; ++i) {
            gfx::Mesh* mesh = MaterialStrip(materials);
            const std::vector<gfx::Material> list(materials);
            gfx::MeshContainer* container = nullptr;
            ASSERT_EQ(m_allocator.CreateMeshContainer("Mesh" + std::to_string(i), mesh, list, {}, {}, nullptr, &container),
                      os::S_OK);
            mesh->Release();
            // Walks to the null link at the end of the list, so an empty list and a filled one are
            // handled alike.
            gfx::MeshContainer** end = &m_model.m_rootFrame->meshContainer;
            while (*end != nullptr) end = &(*end)->next;
            *end = container;
        }
        // Runs once all containers are linked, since this walk is what numbers them.
        m_model.SetupMeshContainers(&m_device, m_model.m_rootFrame, false);
    }

    // The index counts from 1, as in the model's effect fields. The masks tell Render which
    // parameters the effect wants, so they must be taken from the effect just made.
    void Share(int index, bool alpha) {
        g_SharedEffects[index - 1].m_effect = MakeEffect();
        g_SharedEffects[index - 1].m_alpha = alpha;
        g_SharedEffects[index - 1].m_masks = GetEffectAutoParameterFlags(g_SharedEffects[index - 1].m_effect.get());
    }

    gfx::Effect& Shared(int index) { return *g_SharedEffects[index - 1].m_effect; }
    uint32_t Draws() const { return m_device.GetCounters().draws; }

    // Members are destroyed in reverse order, so the device outlives the model and the allocator.
    gfx::NullDevice m_device{gfx::Caps{}, SmallBackBuffer()};
    CModelHierarchyAllocator m_allocator;
    CSkinnedModel m_model;
    CModelInfo m_info{3};
};

TEST_F(SkinnedModelRender, EightMaterialsDrawOnlyTheFirstSix) {
    AddContainers(1, 8);
    m_model.Render(&m_device);
    // A container draws at most six materials; the last two of the eight are skipped.
    EXPECT_EQ(Draws(), 6u);
}

TEST_F(SkinnedModelRender, ContainersPastTheFourthAreNotDrawn) {
    // One material in each container, so the draw count equals the number of containers drawn.
    AddContainers(5, 1);
    EXPECT_EQ(m_model.m_containerCount, 4);
    m_model.Render(&m_device);
    EXPECT_EQ(Draws(), 4u);
}

TEST_F(SkinnedModelRender, EffectChoiceOrder) {
    AddContainers(1, 1);
    for (int index : {1, 2, 3}) Share(index, false);
    m_info.m_mainEffectIndex = 0;
    struct Case {
        int32_t override, main, material;
        bool own;
        int expected;  // shared index, 0 for the instance's own effect
    };
    // From weakest to strongest: the override, the model info's main effect, the material's index,
    // then the material's own effect. In the last row -1 and 128 pick none of the shared effects
    // and there is no own effect, so nothing is begun.
    const Case cases[] = {{1, 0, 0, false, 1}, {1, 2, 0, false, 2}, {1, 2, 3, false, 3},
                          {1, 2, 3, true, 0},  {-1, 128, 0, false, 0}};
    for (const Case& c : cases) {
        m_model.m_effectOverride = c.override;
        m_model.m_modelInfo = &m_info;
        m_info.m_mainEffectIndex = c.main;
        m_info.m_materialEffectIndices[0][0] = c.material;
        m_model.m_materialEffects[0][0] = c.own ? MakeEffect() : nullptr;
        // The own effect is put in place after set-up has run, so it has to be bound by hand.
        if (c.own) m_model.BindMaterialEffect(m_model.m_materialEffects[0][0].get(), 0, 0);
        // Begin counts add up over the cases, so each case compares differences. Entry 0 is unused
        // because the indices start at 1.
        uint32_t before[4];
        for (int i = 1; i <= 3; ++i) before[i] = Shared(i).GetActivity().begins;
        m_model.Render(&m_device);
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(Shared(i).GetActivity().begins - before[i], c.expected == i ? 1u : 0u)
                << "override " << c.override << " main " << c.main << " material " << c.material << " effect " << i;
        }
        if (c.own) {
            // The own effect is new in this case, so its count can be checked outright.
            EXPECT_EQ(m_model.m_materialEffects[0][0]->GetActivity().begins, 1u);
        }
    }
}

TEST_F(SkinnedModelRender, UploadsTheMaterialAndWorld) {
    AddContainers(1, 1);
    Share(1, false);
    m_model.m_effectOverride = 1;
    m_model.SetPositionXYZ(4.0f, 5.0f, 6.0f);
    // The new position goes through Update before Render hands the world matrix to the effect.
    m_model.Update(0.0);
    m_model.Render(&m_device);
    gfx::Matrix world{};
    ASSERT_EQ(Shared(1).GetMatrix("matWorld", world), os::S_OK);
    // The translation sits in the last row: m[3][0] is x and m[3][2] is z.
    EXPECT_FLOAT_EQ(world.m[3][0], 4.0f);
    EXPECT_FLOAT_EQ(world.m[3][2], 6.0f);
    gfx::Vec4 diffuse{};
    ASSERT_EQ(Shared(1).GetVector("colourMaterialDiffuse", diffuse), os::S_OK);
    EXPECT_EQ(Shared(1).GetActivity().commits, 1u);
    EXPECT_EQ(Draws(), 1u);
}

TEST_F(SkinnedModelRender, AlphaEffectDefersInTheMainPassOnly) {
    AddContainers(1, 2);
    Share(1, true);
    m_model.m_effectOverride = 1;
    m_model.Render(&m_device);
    // Relies on the reset state being the main pass. Both materials are held back there, and the
    // flag records that they are still owed a draw.
    EXPECT_TRUE(m_model.m_alphaDeferred);
    EXPECT_EQ(Draws(), 0u);
    // Outside the main pass the same alpha effect draws both materials.
    g_ModelRenderState.passNumber = 1;
    m_model.Render(&m_device);
    EXPECT_EQ(Draws(), 2u);
}

TEST_F(SkinnedModelRender, ShadowPassDrawsWithTheShadowEffectAlone) {
    AddContainers(1, 2);
    Share(1, false);
    m_model.m_effectOverride = 1;
    std::unique_ptr<gfx::Effect> shadow = MakeEffect();
    g_ModelRenderState.shadowEffect = shadow.get();
    g_ModelRenderState.passNumber = kShadowRenderPass;
    m_model.Render(&m_device);
    // Begun once for each of the two materials, in place of the shared effect the override names.
    EXPECT_EQ(shadow->GetActivity().begins, 2u);
    EXPECT_EQ(Shared(1).GetActivity().begins, 0u);
    EXPECT_EQ(Draws(), 2u);
}

}  // namespace
