// One model in every form an X file takes: text, binary with 32- or 64-bit floats, and both
// compressed, in one block or many.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/gfx/mesh/mesh_skin_info.h"
#include "tests/platform/gfx/math/math_expectations.h"
#include "tests/platform/gfx/mesh/x_file_fixture.h"
#include "tests/support/x_file_writer.h"

namespace {

using testsupport::XEffectParam;
using testsupport::XFloatSize;
using testsupport::XFrame;
using testsupport::XKeyType;
using testsupport::XMaterial;
using testsupport::XMesh;
using testsupport::XParamKind;
using testsupport::XScene;

// A frame "Body" with two meshes, the first skinned to the frame "Arm" and drawn with an
// effect of three parameters, and a set that turns and moves the arm.
XScene Robot() {
    // The values are all different from one another where it matters, so a field read from the
    // wrong place shows up in ExpectEffect or ExpectSkin.
    XMaterial plated;
    plated.faceColour = {0.25f, 0.5f, 0.75f, 1.0f};
    plated.texture = "plate.dds";
    plated.effect.file = "Metal.fx";
    plated.effect.params = {XEffectParam{"sTexture", XParamKind::String, "rust.dds", 0, {}},
                            XEffectParam{"iPasses", XParamKind::Dword, "", 3, {}},
                            XEffectParam{"vTint", XParamKind::Floats, "", 0, {0.5f, 1.0f, 2.0f}}};
    XMesh torso = testsupport::XSquare("Torso");
    // The second material is left at its defaults and names no effect, yet it must still get its
    // own entry in the container's effects.
    torso.materials = {plated, XMaterial{}};
    torso.faceMaterials = {0, 1};
    // Vertices 1 and 2 of the square lie at (1, 0) and (1, 1), which is where ExpectSkin looks for
    // the weights 1 and 0.25.
    testsupport::XSkinWeights arm{"Arm", {1, 2}, {1.0f, 0.25f}, testsupport::kXIdentity};
    // Elements 12 to 14 of the row-major matrix are the translation, so this moves by -1 along x.
    arm.offset[12] = -1.0f;
    torso.skin = {arm};
    XMesh fin = testsupport::XSquare("Fin");
    XFrame armFrame{"Arm", testsupport::kXIdentity, {}, {}};
    XFrame body{"Body", testsupport::kXIdentity, {torso, fin}, {armFrame}};
    // A quarter turn about z, stored w, x, y, z.
    const float half = 0.70710678f;
    // Ten ticks a second: the last key, at tick 10, falls at one second, which is the period
    // expected below.
    XScene scene{{body}, {}, 10};
    scene.sets = {{"Wave",
                   {{"Arm", XKeyType::Rotation, {{0, {1, 0, 0, 0}}, {10, {half, 0, 0, half}}}},
                    {"Arm", XKeyType::Translation, {{0, {0, 0, 0}}, {10, {0, 4, 0}}}}}}};
    return scene;
}

std::vector<uint8_t> TextBytes(const std::string& text) { return {text.begin(), text.end()}; }

// A way of writing a scene as a complete file; the name only labels failures through SCOPED_TRACE.
struct Form {
    const char* name;
    std::function<std::vector<uint8_t>(const XScene&)> write;
};

// The test below runs over the whole table, so a new form needs just an entry here. The small
// block sizes force data to run across block borders, where a reader that treats blocks as
// separate files would lose its place.
const Form kForms[] = {
    {"text", [](const XScene& s) { return TextBytes(testsupport::XText(s)); }},
    {"binary", [](const XScene& s) { return testsupport::XBinary(s); }},
    {"binary, 64-bit floats", [](const XScene& s) { return testsupport::XBinary(s, XFloatSize::Bits64); }},
    {"compressed text", [](const XScene& s) { return testsupport::XCompressed(testsupport::XText(s)); }},
    {"compressed binary", [](const XScene& s) { return testsupport::XCompressed(testsupport::XBinary(s)); }},
    {"compressed text in 100-byte blocks",
     [](const XScene& s) { return testsupport::XCompressed(testsupport::XText(s), 100); }},
    {"compressed binary in 64-byte blocks",
     [](const XScene& s) { return testsupport::XCompressed(testsupport::XBinary(s), 64); }},
};

// A failed ASSERT leaves only this function, and the calling test carries on with its later
// checks.
void ExpectEffect(const gfx::EffectInstance& effect) {
    EXPECT_EQ(effect.effectFilename, "Metal.fx");
    ASSERT_EQ(effect.defaults.size(), 3u);
    EXPECT_EQ(effect.defaults[0].parameterName, "sTexture");
    EXPECT_EQ(effect.defaults[0].type, gfx::EffectDefaultType::String);
    // The string is stored with its closing zero, so the 8 characters of rust.dds take 9 bytes.
    EXPECT_EQ(effect.defaults[0].value, (std::vector<uint8_t>{'r', 'u', 's', 't', '.', 'd', 'd', 's', 0}));
    EXPECT_EQ(effect.defaults[1].parameterName, "iPasses");
    EXPECT_EQ(effect.defaults[1].type, gfx::EffectDefaultType::Dword);
    // The number 3 as four bytes, lowest first.
    EXPECT_EQ(effect.defaults[1].value, (std::vector<uint8_t>{3, 0, 0, 0}));
    EXPECT_EQ(effect.defaults[2].type, gfx::EffectDefaultType::Floats);
    // The value is raw bytes: 12 of them make 3 floats. They are copied out because a byte vector
    // holds no float objects to read directly.
    std::vector<float> tint(effect.defaults[2].value.size() / sizeof(float));
    std::memcpy(tint.data(), effect.defaults[2].value.data(), tint.size() * sizeof(float));
    EXPECT_EQ(tint, (std::vector<float>{0.5f, 1.0f, 2.0f}));
}

void ExpectSkin(const gfx::MeshContainer& container) {
    // Has to stop here on null, since the next line dereferences the pointer.
    ASSERT_NE(container.skinInfo, nullptr);
    const gfx::SkinInfo& skin = *container.skinInfo;
    ASSERT_EQ(skin.GetNumBones(), 1u);
    EXPECT_STREQ(skin.GetBoneName(0), "Arm");
    ExpectMatrixNear(*skin.GetBoneOffsetMatrix(0), gfx::MatrixTranslation(-1, 0, 0));
    // Position (1, 0) becomes 1 with weight 1, and (1, 1) becomes 11 with weight 0.25.
    EXPECT_EQ(WeightedCorners(container, 0),
              (std::vector<std::pair<float, float>>{{1.0f, 1.0f}, {11.0f, 0.25f}}));
}

TEST_F(XFileLoaderTest, EveryFormGivesTheSameNamesEffectsSkinAndAnimation) {
    for (const Form& form : kForms) {
        SCOPED_TRACE(form.name);
        // Load gives back the previous form's tree before it reads the next one, so nothing from
        // an earlier turn may be kept. A failed ASSERT ends the whole test, leaving the later
        // forms untried.
        ASSERT_EQ(Load(form.write(Robot())), os::S_OK);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->name, "Body");
        ASSERT_NE(root->firstChild, nullptr);
        EXPECT_EQ(root->firstChild->name, "Arm");
        const gfx::MeshContainer* torso = root->meshContainer;
        ASSERT_NE(torso, nullptr);
        EXPECT_EQ(torso->name, "Torso");
        ASSERT_NE(torso->next, nullptr);
        EXPECT_EQ(torso->next->name, "Fin");
        // A mesh without weights has a null skinInfo, even beside a skinned mesh in the same
        // frame.
        EXPECT_EQ(torso->next->skinInfo, nullptr);
        ASSERT_EQ(torso->materials.size(), 2u);
        EXPECT_EQ(torso->materials[0].textureFilename, "plate.dds");
        EXPECT_FLOAT_EQ(torso->materials[0].colours.diffuse.g, 0.5f);
        ASSERT_EQ(torso->effects.size(), 2u);
        ExpectEffect(torso->effects[0]);
        EXPECT_EQ(torso->effects[1].effectFilename, "");
        ExpectSkin(*torso);

        ASSERT_NE(controller, nullptr);
        ASSERT_EQ(controller->GetNumAnimationSets(), 1u);
        EXPECT_EQ(controller->GetAnimationSet(0)->GetName(), "Wave");
        EXPECT_EQ(controller->GetAnimationSet(0)->GetNumAnimations(), 1u) << "both keys of one frame are one animation";
        EXPECT_DOUBLE_EQ(controller->GetAnimationSet(0)->GetPeriod(), 1.0);
        // Half a second is tick 5 of 10, midway between the two keys of both the rotation and the
        // translation.
        ASSERT_EQ(controller->AdvanceTime(0.5), os::S_OK);
        // Half way: half the stored quarter turn about z, which takes x towards -y, and 2 up.
        const float c = 0.70710678f;
        const gfx::Matrix& arm = root->firstChild->transformation;
        // Half of 90 degrees is 45, whose sine and cosine are both c. The last row holds the move,
        // half of 4 along y.
        ExpectMatrixNear(arm, {{c, -c, 0, 0}, {c, c, 0, 0}, {0, 0, 1, 0}, {0, 2, 0, 1}}, 1e-4f);
    }
}

}  // namespace
