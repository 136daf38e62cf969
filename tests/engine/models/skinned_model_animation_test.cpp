/*
 * Checks skinned drawing on a strip of two triangles and two bones: that animation moves the bones
 * and rendering passes their poses on, and when a software-skinned mesh is drawn at all. Data runs
 * from the controller's keys into the frames' transformations, through Update into their combined
 * matrices, and through Render into the global g_SkinningPalette. TwoBoneStrip owns the frames and
 * a model only borrows them, so the model's root pointer is cleared before the model is destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/engine_globals_reset.h"
#include "engine/models/model_hierarchy_allocator.h"
#include "engine/models/model_render_state.h"
#include "engine/models/models_globals.h"
#include "engine/models/skinned_model.h"
#include "platform/gfx/math/math_vector_transform.h"
#include "platform/gfx/mesh/animation_controller.h"
#include "platform/gfx/mesh/mesh.h"
#include "platform/gfx/mesh/mesh_skin_info.h"
#include "platform/gfx/null/null_device.h"
#include "tests/engine/model_test_parts.h"

namespace {

using zovk::test::SmallBackBuffer;
gfx::Caps SkinningCaps(bool vertexShaders) {
    gfx::Caps caps;
    // Version 0 means no vertex shaders, and the container then chooses software processing.
    caps.vertexShaderVersion = vertexShaders ? gfx::VertexShaderVersion(2, 0) : 0;
    return caps;
}

// Two triangles along x, the first on [0, 1] moved by Bone0, the second on [1, 2] by Bone1,
// under the frames Root > Bone0 > Bone1 with Bone1 one unit along Bone0's x axis.
class TwoBoneStrip {
public:
    explicit TwoBoneStrip(gfx::Device* device) {
        EXPECT_EQ(m_allocator.CreateFrame("Root", &root), os::S_OK);
        EXPECT_EQ(m_allocator.CreateFrame("Bone0", &root->firstChild), os::S_OK);
        EXPECT_EQ(m_allocator.CreateFrame("Bone1", &root->firstChild->firstChild), os::S_OK);
        root->firstChild->firstChild->transformation = gfx::MatrixTranslation(1, 0, 0);
        gfx::Mesh* mesh = MakeMesh(device);
        // Each bone moves its own three vertices at full weight. Bone1's offset of -1 undoes its
        // rest position one unit along x, so at rest both bones leave the strip where it is.
        std::vector<gfx::SkinBone> bones = {{"Bone0", gfx::MatrixIdentity(), {0, 1, 2}, {1, 1, 1}},
                                            {"Bone1", gfx::MatrixTranslation(-1, 0, 0), {3, 4, 5}, {1, 1, 1}}};
        gfx::SkinInfo* skin = nullptr;
        EXPECT_EQ(gfx::CreateSkinInfo(6, std::move(bones), &skin), os::S_OK);
        EXPECT_EQ(m_allocator.CreateMeshContainer("Strip", mesh, {}, {}, {}, skin, &root->meshContainer), os::S_OK);
        mesh->Release();
        skin->Release();
    }
    ~TwoBoneStrip() { gfx::FrameDestroy(root, m_allocator); }

    // The cast relies on m_allocator having made the frames, and the name must be one of the three
    // created above.
    CModelFrame& Frame(const char* name) const { return *static_cast<CModelFrame*>(gfx::FrameFind(root, name)); }
    CModelMeshContainer& Container() const { return *static_cast<CModelMeshContainer*>(root->meshContainer); }

    gfx::Frame* root = nullptr;

private:
    static gfx::Mesh* MakeMesh(gfx::Device* device) {
        const gfx::VertexDeclaration declaration = {{0, 0, gfx::DeclType::Float3, 0, gfx::DeclUsage::Position, 0},
                                                    {0, 12, gfx::DeclType::Float3, 0, gfx::DeclUsage::Normal, 0}};
        gfx::Mesh* mesh = nullptr;
        EXPECT_EQ(gfx::CreateMesh(2, 6, gfx::kMeshManaged, declaration, device, &mesh), os::S_OK);
        // The corner (1, 0, 0) is stored once per triangle, so each vertex follows a single bone.
        // A row is 24 bytes, position then normal, to match the declaration.
        const gfx::Vec3 vertices[6][2] = {{{0, 0, 0}, {0, 0, -1}}, {{0, 1, 0}, {0, 0, -1}}, {{1, 0, 0}, {0, 0, -1}},
                                          {{1, 0, 0}, {0, 0, -1}}, {{1, 1, 0}, {0, 0, -1}}, {{2, 0, 0}, {0, 0, -1}}};
        std::span<uint8_t> bytes;
        mesh->LockVertexBuffer(&bytes);
        std::memcpy(bytes.data(), vertices, sizeof vertices);
        mesh->UnlockVertexBuffer();
        mesh->LockIndexBuffer(&bytes);
        const uint16_t indices[6] = {0, 1, 2, 3, 4, 5};
        std::memcpy(bytes.data(), indices, sizeof indices);
        mesh->UnlockIndexBuffer();
        return mesh;
    }

    CModelHierarchyAllocator m_allocator;
};

// Bone0 turns half a turn about z and Bone1 slides from 1 to 2 along Bone0's x axis over
// one second.
gfx::AnimationController* Bend(TwoBoneStrip& strip) {
    gfx::AnimationController* controller = nullptr;
    EXPECT_EQ(gfx::CreateAnimationController(2, 1, 2, 4, &controller), os::S_OK);
    // The controller writes into the frames through these addresses, so the strip must outlive its
    // use. The names tie the outputs to the animations below.
    controller->RegisterAnimationOutput("Bone0", &strip.Frame("Bone0").transformation);
    controller->RegisterAnimationOutput("Bone1", &strip.Frame("Bone1").transformation);
    // Keys are in ticks, 100 to the second, so key 100 lies at one second. The quaternion (0, 0,
    // 1, 0) is half a turn about z.
    gfx::FrameAnimation turn{"Bone0", {}, {{0, {0, 0, 0, 1}}, {100, {0, 0, 1, 0}}}, {}};
    gfx::FrameAnimation slide{"Bone1", {}, {}, {{0, {1, 0, 0}}, {100, {2, 0, 0}}}};
    gfx::AnimationSet* set = nullptr;
    EXPECT_EQ(gfx::CreateAnimationSet("Bend", 100.0, {turn, slide}, &set), os::S_OK);
    controller->RegisterAnimationSet(set);
    set->Release();
    return controller;
}

class SkinnedModelAnimation : public ::testing::Test {
protected:
    void SetUp() override { ResetEngineGlobals(); }
    void TearDown() override {
        // The strip is a local of the test body and has already destroyed its frames by now, so
        // nothing may follow this pointer any more.
        m_model.m_rootFrame = nullptr;
        ResetEngineGlobals();
    }

    // The palette entry the strip's one group gives the bone.
    const gfx::Matrix& PaletteOf(const TwoBoneStrip& strip, uint32_t bone) const {
        // A palette slot is the bone's place in the group's boneIds, which need not equal the bone
        // number. The palette is global, so this reads what the latest Render left.
        const std::vector<uint32_t>& slots = strip.Container().boneCombinations.at(0).boneIds;
        const auto slot = std::find(slots.begin(), slots.end(), bone) - slots.begin();
        return g_SkinningPalette.at(static_cast<size_t>(slot));
    }

    CSkinnedModel m_model;
};

void ExpectPoint(const gfx::Vec3& actual, float x, float y, float z) {
    EXPECT_NEAR(actual.x, x, 1e-4f);
    EXPECT_NEAR(actual.y, y, 1e-4f);
    EXPECT_NEAR(actual.z, z, 1e-4f);
}

TEST_F(SkinnedModelAnimation, UpdatesMoveTheBonesAndRenderingFillsThePaletteWithTheirPoses) {
    gfx::NullDevice device(SkinningCaps(true), SmallBackBuffer());
    TwoBoneStrip strip(&device);
    m_model.m_rootFrame = strip.root;
    ASSERT_EQ(m_model.SetupBoneMatrixPointers(strip.root), os::S_OK);
    m_model.SetupMeshContainers(&device, strip.root, false);
    m_model.m_animationController = Bend(strip);
    m_model.SetTrackAnimation(0, 0);
    m_model.EnableTrack(0);
    m_model.SetPositionXYZ(10, 0, 0);
    EXPECT_DOUBLE_EQ(m_model.GetAnimationPeriod(0), 1.0);
    EXPECT_DOUBLE_EQ(m_model.GetAnimationPeriod(1), 0.0);

    // Both the sine and the cosine of 45 degrees.
    const float c = std::sqrt(0.5f);
    struct Pose {
        double advance;
        float speedAfter;  // keyed at once after this pose
        gfx::Vec3 bone1;   // Bone1's origin in the world
        gfx::Vec3 tip;     // the strip's far corner (2, 0, 0) as skinned, before the world
    };
    // Slid out to L and turned by a, the tip at (1 + L) (cos a, sin a).
    const Pose poses[] = {
        {0.25, 1.0f, {10 + 1.25f * c, 1.25f * c, 0}, {2.25f * c, 2.25f * c, 0}},
        {0.25, 0.0f, {10, 1.5f, 0}, {0, 2.5f, 0}},
        {0.25, 0.0f, {10, 1.5f, 0}, {0, 2.5f, 0}},  // speed 0 holds the pose
    };
    for (const Pose& pose : poses) {
        SCOPED_TRACE(pose.advance);
        m_model.Update(pose.advance);
        const gfx::Vec3 origin = gfx::Vec3TransformCoord({0, 0, 0}, strip.Frame("Bone1").combinedTransformation);
        ExpectPoint(origin, pose.bone1.x, pose.bone1.y, pose.bone1.z);
        ASSERT_EQ(device.BeginScene(), os::S_OK);
        m_model.Render(&device);
        device.EndScene();
        // The palette is in view space, the view being the identity, and the world moves it.
        ExpectPoint(gfx::Vec3TransformCoord({2, 0, 0}, PaletteOf(strip, 1)), pose.tip.x + 10, pose.tip.y, pose.tip.z);
        // Bone0 turns about its own origin, so this point stays put in each pose.
        ExpectPoint(gfx::Vec3TransformCoord({0, 0, 0}, PaletteOf(strip, 0)), 10, 0, 0);
        // Keyed after the checks so that it acts on the next pose: the 0 set after the second one
        // makes the third Update move nothing.
        m_model.KeyTrackSpeed(0, pose.speedAfter, 0.0, gfx::TransitionType::Linear);
    }
    // The controller's own time went on while the track stood still.
    EXPECT_DOUBLE_EQ(m_model.GetAnimationPosition(0), 0.75);
    EXPECT_EQ(device.GetCounters().draws, 3u);
}

TEST_F(SkinnedModelAnimation, SoftwareSkinnedMeshesDrawOnlyWhereVerticesCanBeProcessedInSoftware) {
    struct Case {
        const char* what;
        bool vertexShaders;
        uint32_t behaviour;
        bool softwareBefore;
        uint32_t draws;
        bool softwareAfter;
    };
    // Without vertex shaders the mesh is skipped on a hardware-only device and the software flag
    // is not touched. On a mixed device the flag is on during the draw and then returns to its
    // earlier value, so false ends as false and true as true.
    const Case cases[] = {
        {"skinned in the vertex shader", true, gfx::kCreateHardwareVertexProcessing, false, 1, false},
        {"hardware vertex processing alone", false, gfx::kCreateHardwareVertexProcessing, false, 0, false},
        {"mixed, switched on for the draw and off again", false, gfx::kCreateMixedVertexProcessing, false, 1, false},
        {"mixed, already on, left on", false, gfx::kCreateMixedVertexProcessing, true, 1, true},
        {"software vertex processing", false, gfx::kCreateSoftwareVertexProcessing, true, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gfx::NullDevice device(SkinningCaps(c.vertexShaders), SmallBackBuffer(), c.behaviour);
        ASSERT_EQ(device.SetSoftwareVertexProcessing(c.softwareBefore), os::S_OK);
        TwoBoneStrip strip(&device);
        EXPECT_EQ(strip.Container().softwareVertexProcessing, !c.vertexShaders);
        CSkinnedModel model;
        model.m_rootFrame = strip.root;
        ASSERT_EQ(model.SetupBoneMatrixPointers(strip.root), os::S_OK);
        model.SetupMeshContainers(&device, strip.root, false);
        ASSERT_EQ(device.BeginScene(), os::S_OK);
        model.Render(&device);
        EXPECT_EQ(device.GetCounters().draws, c.draws);
        EXPECT_EQ(device.GetSoftwareVertexProcessing(), c.softwareAfter);
        // This holds in the skipped case as well, so its zero draws do not come from a disabled
        // container.
        EXPECT_TRUE(model.m_containerEnabled[0]);
        // The strip destroys the frames itself at the end of the pass, so the model lets go of
        // them first.
        model.m_rootFrame = nullptr;
    }
}

}  // namespace
