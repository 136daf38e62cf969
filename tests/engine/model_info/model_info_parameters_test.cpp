/*
 * Checks how a model's shader parameters are registered from an effect, set by hand, looked up,
 * cleared and released. A parameter lives in a slot of the model's store, and the main and
 * material tables hold pointers to slots, so a table position and a slot number are separate
 * things. AutoSetDefaultEditableParameters fills the main table from the shared effect that the
 * model's effect index selects, while Load puts stored parameters in first. The texture tests
 * count references, since each textured entry holds one of its own.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/graphics/texture.h"
#include "engine/model_info/model_info.h"
#include "tests/engine/model_info/model_info_fixture.h"
#include "tests/support/model_info_writer.h"

namespace {

using testsupport::BinaryWriter;
using testsupport::ModelInfoRecord;
using testsupport::ShaderParamRecord;
using zovk::test::ModelInfoTest;
using zovk::test::TextureTest;

// The order of declarations matters, because tests address entries by number. matCustom and
// sDiffuse get no entry, so fShine is entry 2, sLabel 5, tDiffuse 6 and colourMaterialDiffuse 9.
// The annotations on fShine cover a string, floats and an integer.
constexpr const char* kEditable = R"(
bool bShadows = true;
int iSteps = 3;
float fShine <
    string UIName = "Shine"; float UIMin = 0; float UIMax = 1; string UIWidget = "Slider"; int UISteps = 4;
> = 0.5;
float3 vTint = {0.1, 0.2, 0.3};
float4 MATWORLD;
float4x4 matCustom;
string sLabel = "label";
texture tDiffuse;
texture tReflect : envCubeMap;
textureCUBE tSky;
sampler sDiffuse;
float4 colourMaterialDiffuse;
)";

// What one main entry should hold after registration; the position in the expected array is the
// entry number.
struct Registered {
    const char* name;
    int32_t kind;
    int32_t count;
    bool automatic;
};

// Each test starts with the effect above at position 3 of the shared table and an otherwise new
// model that selects it.
class ModelParameters : public ModelInfoTest {
protected:
    void SetUp() override {
        ModelInfoTest::SetUp();
        AddSharedEffect(3, u"editable.fx", kEditable);
        m_model = std::make_unique<CModelInfo>(0);
        m_model->SetEffectIndex(3);
    }
    // Values are kept as raw bytes, four to a float, so the component is copied out instead of
    // read through a cast pointer.
    float FloatValue(int entry, int index) const {
        float value = 0.0f;
        std::memcpy(&value, m_model->m_mainParameters[entry]->m_values + 4 * index, 4);
        return value;
    }
    std::unique_ptr<CModelInfo> m_model;
};

TEST_F(ModelParameters, EditableParametersAreRegisteredByType) {
    m_model->AutoSetDefaultEditableParameters(0);
    const Registered expected[] = {
        {"bShadows", kParamBool, 1, false},   {"iSteps", kParamInt, 1, false},
        {"fShine", kParamFloat, 1, false},    {"vTint", kParamFloat, 3, false},
        {"MATWORLD", kParamFloat, 4, true},   {"sLabel", kParamString, 1, false},
        {"tDiffuse", kParamTexture, 1, false}, {"tReflect", kParamCubeTexture, 1, false},
        {"tSky", kParamCubeTexture, 1, false}, {"colourMaterialDiffuse", kParamFloat, 4, true},
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        const ShaderParam* parameter = m_model->m_mainParameters[i];
        ASSERT_NE(parameter, nullptr) << i;
        SCOPED_TRACE(expected[i].name);
        EXPECT_STREQ(parameter->m_name, expected[i].name);
        EXPECT_EQ(m_model->GetParameterType(static_cast<int>(i)), expected[i].kind);
        EXPECT_EQ(m_model->GetParameterCount(static_cast<int>(i)), expected[i].count);
        EXPECT_EQ(parameter->m_automatic, expected[i].automatic);
        // Registration leaves automatic parameters unapplied and applies the others.
        EXPECT_EQ(m_model->IsParameterApplied(static_cast<int>(i)), !expected[i].automatic);
    }
    EXPECT_EQ(m_model->m_mainParameters[std::size(expected)], nullptr) << "matrices and samplers are passed over";
    EXPECT_EQ(m_model->m_mainParameters[0]->m_values[0], 1);
    EXPECT_FLOAT_EQ(FloatValue(3, 2), 0.3f) << "the effect's own values are the starting values";
    // String and texture entries start as "None"; the "label" given in the effect is not taken
    // over.
    EXPECT_EQ(m_model->m_mainParameters[5]->GetText(), "None");
    EXPECT_EQ(m_model->m_mainParameters[6]->GetText(), "None");
}

// Load registers the effect's parameters itself, without a separate call. Two stored entries take
// 0 and 1, so registration begins at 2. Of the ten parameters the effect offers, fShine is already
// there as FSHINE, and the other nine fill entries 2 to 10, leaving 11 empty.
TEST_F(ModelParameters, StoredParametersStayAndRegistrationStartsAfterThem) {
    ShaderParamRecord shine;
    shine.name = "FSHINE";
    shine.values = testsupport::FloatValues({0.9f});
    shine.applied = 0;
    ShaderParamRecord custom;
    custom.name = "custom";
    custom.kind = 2;
    ModelInfoRecord record;
    record.effectName = u"editable.fx";
    record.mainParameters = {shine, custom};
    BinaryWriter out;
    testsupport::WriteModelInfo(out, record);
    CBinaryReader in = Reader(out);
    CModelInfo model(0);
    ASSERT_TRUE(model.Load(in, 20, 0));
    EXPECT_EQ(model.m_mainEffectIndex, 3);
    EXPECT_STREQ(model.m_mainParameters[0]->m_name, "FSHINE");
    EXPECT_FALSE(model.IsParameterApplied(0)) << "a stored parameter keeps its flags";
    float stored = 0.0f;
    std::memcpy(&stored, model.m_mainParameters[0]->m_values, 4);
    EXPECT_FLOAT_EQ(stored, 0.9f);
    EXPECT_STREQ(model.m_mainParameters[1]->m_name, "custom");
    EXPECT_STREQ(model.m_mainParameters[2]->m_name, "bShadows");
    EXPECT_STREQ(model.m_mainParameters[4]->m_name, "vTint") << "fShine is present under another case";
    EXPECT_EQ(model.m_mainParameters[11], nullptr);
}

// The main table has 24 entries, so only f0 to f23 of the 30 floats fit. A start at 20 leaves room
// for four, f0 to f3, and a start past the end adds nothing.
TEST_F(ModelParameters, RegistrationNeverRunsPastTheTable) {
    std::string many;
    for (int i = 0; i < 30; ++i) many += "float f" + std::to_string(i) + " = " + std::to_string(i) + ";\n";
    AddSharedEffect(4, u"many.fx", many);
    m_model->SetEffectIndex(4);
    m_model->AutoSetDefaultEditableParameters(0);
    EXPECT_STREQ(m_model->m_mainParameters[23]->m_name, "f23");
    EXPECT_EQ(m_model->m_parameterCount, 24);

    CModelInfo late(1);
    late.SetEffectIndex(4);
    late.AutoSetDefaultEditableParameters(20);
    EXPECT_STREQ(late.m_mainParameters[20]->m_name, "f0");
    EXPECT_STREQ(late.m_mainParameters[23]->m_name, "f3");
    EXPECT_EQ(late.m_parameterCount, 4);
    late.AutoSetDefaultEditableParameters(500);
    EXPECT_EQ(late.m_parameterCount, 4);
}

// Zero, a negative index, a large one and a position with no effect loaded must all be treated as
// no effect.
TEST_F(ModelParameters, WithoutAnEffectNothingIsRegistered) {
    for (int32_t index : {0, 1, 129, -3}) {
        CModelInfo model(0);
        model.SetEffectIndex(index);
        model.AutoSetDefaultEditableParameters(0);
        EXPECT_EQ(model.m_parameterCount, 0) << index;
    }
}

TEST_F(ModelParameters, SettersKeepToTheTableAndTheValues) {
    const float many[40] = {1.0f, 2.0f};
    // Forty floats are offered but an entry holds 16, so the count is cut to 16 and the call still
    // succeeds.
    EXPECT_TRUE(m_model->SetParameterFloats(2, "vBig", kParamFloat, many, 40));
    EXPECT_EQ(m_model->GetParameterCount(2), 16);
    const int32_t one = 7;
    EXPECT_FALSE(m_model->SetParameterInts(24, "outside", kParamInt, &one, 1));
    EXPECT_FALSE(m_model->SetParameterInts(-1, "outside", kParamInt, &one, 1));
    const std::string longName(80, 'n');
    const std::string longText(90, 't');
    EXPECT_TRUE(m_model->SetParameterString(3, longName.c_str(), kParamString, longText.c_str()));
    // Name and text are each cut to 63 characters.
    EXPECT_EQ(std::strlen(m_model->m_mainParameters[3]->m_name), 63u);
    EXPECT_EQ(m_model->m_mainParameters[3]->GetText().size(), 63u);
    // Both calls are outside the table and must change nothing.
    m_model->SetParameterApplied(24, true);
    m_model->SetParameterAutomatic(-1, true);
    EXPECT_EQ(m_model->GetParameterType(24), 0);
    EXPECT_FALSE(m_model->IsParameterApplied(0));
    // The count is of slots handed out, not of the highest entry in use: two setters succeeded,
    // for entries 2 and 3.
    EXPECT_EQ(m_model->m_parameterCount, 2);
}

TEST_F(ModelParameters, SlotsAreReusedAndRunOutWithALogLine) {
    const int32_t value = 1;
    ASSERT_TRUE(m_model->SetParameterInts(0, "a", kParamInt, &value, 1));
    ASSERT_TRUE(m_model->SetParameterInts(1, "b", kParamInt, &value, 1));
    ShaderParam* first = m_model->m_mainParameters[0];
    m_model->ClearParameters();
    EXPECT_EQ(m_model->m_mainParameters[0], nullptr);
    EXPECT_FALSE(m_model->HasParameter("a"));
    EXPECT_EQ(m_model->AllocShaderParam(), first) << "a freed slot below the count comes back first";
    // A slot of kind kParamFree counts as free, so a caller of AllocShaderParam has to set a kind
    // to hold on to it.
    first->m_kind = kParamInt;
    // The loop starts at 1 because the first slot is already taken; together they use up the
    // store.
    for (int i = 1; i < kShaderParamSlots; ++i) {
        ShaderParam* slot = m_model->AllocShaderParam();
        ASSERT_NE(slot, nullptr) << i;
        slot->m_kind = kParamInt;
    }
    EXPECT_EQ(m_model->AllocShaderParam(), nullptr);
    // Entry 5 is inside the table, so the setter fails only for want of a slot.
    EXPECT_FALSE(m_model->SetParameterInts(5, "late", kParamInt, &value, 1));
    EXPECT_NE(SystemLog().find("Error: No free ShaderParam slots.\n"), std::string::npos);
}

// Names are compared whole and without regard to case, and a null name is simply not found.
TEST_F(ModelParameters, HasParameterSeesOnlySetEntries) {
    const int32_t value = 1;
    m_model->SetParameterInts(4, "fAlpha", kParamFree, &value, 1);
    EXPECT_FALSE(m_model->HasParameter("fAlpha")) << "a parameter of kind 0 is no parameter";
    m_model->SetParameterInts(4, "fAlpha", kParamInt, &value, 1);
    EXPECT_TRUE(m_model->HasParameter("FALPHA"));
    EXPECT_FALSE(m_model->HasParameter("fAlph"));
    EXPECT_FALSE(m_model->HasParameter(nullptr));
}

TEST_F(ModelParameters, AnnotationsComeFromTheEntrysEffect) {
    // Registration puts fShine in entry 2, which the calls below ask about, and leaves entry 20
    // empty.
    m_model->AutoSetDefaultEditableParameters(0);
    float value = 0.0f;
    EXPECT_TRUE(m_model->GetParameterAnnotationFloat(kMainEffectLevel, 0, 2, "UIMax", value));
    EXPECT_FLOAT_EQ(value, 1.0f);
    std::string text;
    EXPECT_TRUE(m_model->GetParameterAnnotationString(kMainEffectLevel, 0, 2, "UIWidget", text));
    EXPECT_EQ(text, "Slider");
    // The annotation's type has to match the call: neither a string nor an integer is converted to
    // a float, and output is only promised when the call returns true.
    EXPECT_FALSE(m_model->GetParameterAnnotationFloat(kMainEffectLevel, 0, 2, "UIWidget", value)) << "a string";
    EXPECT_FALSE(m_model->GetParameterAnnotationFloat(kMainEffectLevel, 0, 2, "UISteps", value)) << "an integer";
    EXPECT_FALSE(m_model->GetParameterAnnotationString(kMainEffectLevel, 0, 2, "UIMin", text));
    EXPECT_FALSE(m_model->GetParameterAnnotationFloat(kMainEffectLevel, 0, 2, "UIStep", value));
    EXPECT_FALSE(m_model->GetParameterAnnotationFloat(kMainEffectLevel, 0, 20, "UIMax", value)) << "empty entry";
    EXPECT_TRUE(m_model->ScanStringAnnotations(kMainEffectLevel, 0, 2));
    EXPECT_FALSE(m_model->ScanStringAnnotations(kMainEffectLevel, 0, 20));

    // A material entry asks the material's effect, not the main one.
    ShaderParam* slot = m_model->AllocShaderParam();
    std::strcpy(slot->m_name, "fShine");
    slot->m_kind = kParamFloat;
    m_model->MaterialEntries(1, 2)[0] = slot;
    EXPECT_FALSE(m_model->GetParameterAnnotationFloat(1, 2, 0, "UIMax", value)) << "the material has no effect";
    EXPECT_FALSE(m_model->ScanStringAnnotations(1, 2, 0));
    // Position 3 holds the effect that declares fShine, so the same entry now finds its annotation
    // by parameter name.
    m_model->m_materialEffectIndices[1][2] = 3;
    EXPECT_TRUE(m_model->GetParameterAnnotationFloat(1, 2, 0, "UIMax", value));
    EXPECT_FALSE(m_model->GetParameterAnnotationFloat(4, 2, 0, "UIMax", value));
}

// The accessors must check both the indices and the entry pointer. An empty entry gives an empty
// name, zero or null, and indices outside the tables are answered in the same way.
TEST_F(ModelParameters, EmptyMaterialEntriesGiveNothing) {
    EXPECT_STREQ(m_model->GetMaterialParameterName(0, 0, 0), "");
    EXPECT_EQ(m_model->GetMaterialParameterType(3, 5, 23), 0);
    EXPECT_EQ(m_model->GetMaterialParameterCount(0, 0, 0), 0);
    EXPECT_EQ(m_model->GetMaterialParameterTexture(0, 0, 0), nullptr);
    EXPECT_EQ(m_model->GetMaterialParameterValue(0, 0, 0), nullptr);
    EXPECT_EQ(m_model->GetMaterialParameterTexture(-1, 7, 99), nullptr);
}

class ModelTextures : public TextureTest {
protected:
    // A model whose main entry 0 and material entry [0][1][0] hold "rock.png".
    std::unique_ptr<CModelInfo> Textured() {
        ShaderParamRecord texture;
        texture.name = "tDiffuse";
        texture.kind = 6;
        texture.textureName = u"rock.png";
        ModelInfoRecord record;
        record.mainParameters = {texture};
        testsupport::MaterialBlockRecord block;
        block.material = 1;
        block.parameters = {texture};
        record.materialBlocks = {block};
        BinaryWriter out;
        testsupport::WriteModelInfo(out, record);
        CBinaryReader in = Reader(out);
        auto model = std::make_unique<CModelInfo>(0);
        // Loading takes one reference for each of the two entries. The result is not checked here,
        // so a caller has to test the texture pointer before using it.
        model->Load(in, 20, 0);
        return model;
    }
};

// Two models with two textured entries each make 4 references. ReleaseTextures on the first takes
// away its two and sets its slot count to 0, but leaves the table pointers and slot contents in
// place.
TEST_F(ModelTextures, ReleasingTexturesGivesEachReferenceBackOnce) {
    WriteTexture("rock.png");
    const std::unique_ptr<CModelInfo> first = Textured();
    const std::unique_ptr<CModelInfo> second = Textured();
    CTexture* rock = first->m_mainParameters[0]->m_texture;
    ASSERT_NE(rock, nullptr);
    EXPECT_EQ(first->GetMaterialParameterTexture(0, 1, 0), rock);
    EXPECT_EQ(rock->GetRefCount(), 4);
    first->ReleaseTextures();
    EXPECT_EQ(rock->GetRefCount(), 2);
    EXPECT_EQ(first->m_parameterCount, 0);
    EXPECT_STREQ(first->m_mainParameters[0]->m_name, "tDiffuse") << "the slots keep their contents";
    // The slots are handed out afresh; one given back must not give its texture back again.
    ASSERT_TRUE(first->SetParameterString(1, "tNormal", kParamTexture, "None"));
    // With the count back at 0, the first slot is handed out again while entry 0 still points at
    // it, so both entries now share one slot.
    EXPECT_EQ(first->m_mainParameters[1], first->m_mainParameters[0]);
    first->ReleaseTextures();
    EXPECT_EQ(rock->GetRefCount(), 2) << "the other model's references must stay";
    EXPECT_NE(rock->GetTexture(), nullptr);

    // ClearParameters gives back one reference and empties the main table, going from 2 to 1. The
    // material entry keeps its own until ReleaseTextures brings the count to 0.
    second->ClearParameters();
    EXPECT_EQ(rock->GetRefCount(), 1) << "the main entry's reference";
    EXPECT_EQ(second->m_mainParameters[0], nullptr);
    second->ReleaseTextures();
    EXPECT_EQ(rock->GetRefCount(), 0);
}

}  // namespace
