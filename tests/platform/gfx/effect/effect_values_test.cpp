/*
 * Checks the typed setters and getters of an effect's parameters. A table test tries ten kinds of
 * setter call on each name and compares which ones succeed, covering parameters of every declared
 * kind, a structure member and names that do not exist. The other tests write values and read them
 * back to see how they are converted, how arrays are filled when lengths differ, and that textures
 * are kept as plain pointers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/effect/effect.h"

namespace {

// Most parameters have no initial value and so read as zero or empty until set. The list for pair
// is dealt out to the members in order, 1.5 to a and 7 to b.
constexpr const char* kParameters = R"(
bool bFlag;
int iValue;
float fValue = 3;
float4 vValue;
float4x4 matValue;
float4x4 matArray[4];
float fArray[3];
string sValue;
texture tValue;
textureCUBE tCube;
sampler sValueSampler;
struct Pair { float a; int b; };
Pair pair = {1.5, 7};
)";

// Matrix arrays appear twice because the length decides the result: an empty array fits even a
// single matrix, while two matrices need a parameter with at least two elements.
enum class Call { Bool, Int, Float, Vector, Matrix, MatrixArray0, MatrixArray2, FloatArray, String, Texture };

// Makes one setter call with a fixed sample value, so that the table test can loop over kinds of
// call. Only the result matters; values set by earlier calls stay in the effect and do not affect
// whether later ones are accepted.
os::Result Apply(gfx::Effect& effect, Call call, const char* name) {
    const gfx::Matrix matrices[2] = {gfx::MatrixIdentity(), gfx::MatrixIdentity()};
    const float floats[2] = {1.0f, 2.0f};
    switch (call) {
    case Call::Bool:
        return effect.SetBool(name, true);
    case Call::Int:
        return effect.SetInt(name, 2);
    case Call::Float:
        return effect.SetFloat(name, 2.0f);
    case Call::Vector:
        return effect.SetVector(name, gfx::Vec4{1.0f, 2.0f, 3.0f, 4.0f});
    case Call::Matrix:
        return effect.SetMatrix(name, gfx::MatrixIdentity());
    case Call::MatrixArray0:
        return effect.SetMatrixArray(name, {});
    case Call::MatrixArray2:
        return effect.SetMatrixArray(name, matrices);
    case Call::FloatArray:
        return effect.SetFloatArray(name, floats);
    case Call::String:
        return effect.SetString(name, "text");
    case Call::Texture:
        return effect.SetTexture(name, nullptr);
    }
    return os::E_FAIL;
}

// Kinds not listed must fail, so an empty list means that every setter refuses the name.
struct Accepts {
    const char* name;
    std::vector<Call> accepted;
};

// What the automatic-parameter probe relies on: a setter succeeds only where the name
// exists and its parameter takes that kind of value.
TEST(EffectValues, SettersSucceedOnlyWhereTheParameterTakesTheValue) {
    std::unique_ptr<gfx::Effect> effect;
    ASSERT_EQ(gfx::CreateEffectFromText(nullptr, kParameters, "values.fx", effect, nullptr), os::S_OK);
    const Call all[] = {Call::Bool,         Call::Int,         Call::Float,      Call::Vector, Call::Matrix,
                        Call::MatrixArray0, Call::MatrixArray2, Call::FloatArray, Call::String, Call::Texture};
    // Scalars take each numeric kind and also a vector, but vValue refuses single numbers.
    // SetMatrix works on matValue and not on the array matArray, and fArray takes only a float
    // array. A sampler and a whole structure take nothing, though the member pair.a behaves like
    // any other scalar. FVALUE is refused because names are matched with their case.
    const Accepts table[] = {
        {"bFlag", {Call::Bool, Call::Int, Call::Float, Call::Vector, Call::FloatArray}},
        {"iValue", {Call::Bool, Call::Int, Call::Float, Call::Vector, Call::FloatArray}},
        {"fValue", {Call::Bool, Call::Int, Call::Float, Call::Vector, Call::FloatArray}},
        {"vValue", {Call::Vector, Call::FloatArray}},
        {"matValue", {Call::Matrix, Call::MatrixArray0, Call::FloatArray}},
        {"matArray", {Call::MatrixArray0, Call::MatrixArray2, Call::FloatArray}},
        {"fArray", {Call::FloatArray}},
        {"sValue", {Call::String}},
        {"tValue", {Call::Texture}},
        {"tCube", {Call::Texture}},
        {"sValueSampler", {}},
        {"pair", {}},
        {"pair.a", {Call::Bool, Call::Int, Call::Float, Call::Vector, Call::FloatArray}},
        {"missing", {}},
        {"FVALUE", {}},
    };
    for (const Accepts& row : table) {
        for (Call call : all) {
            const bool expected = std::find(row.accepted.begin(), row.accepted.end(), call) != row.accepted.end();
            EXPECT_EQ(os::Succeeded(Apply(*effect, call, row.name)), expected)
                << row.name << " call " << static_cast<int>(call);
        }
    }
}

TEST(EffectValues, GettersReturnWhatWasSetConvertedToTheirType) {
    std::unique_ptr<gfx::Effect> effect;
    ASSERT_EQ(gfx::CreateEffectFromText(nullptr, kParameters, "values.fx", effect, nullptr), os::S_OK);
    float value = 0.0f;
    ASSERT_EQ(effect->GetFloat("fValue", value), os::S_OK);
    EXPECT_FLOAT_EQ(value, 3.0f);
    ASSERT_EQ(effect->SetFloat("fValue", 0.75f), os::S_OK);
    ASSERT_EQ(effect->GetFloat("fValue", value), os::S_OK);
    EXPECT_FLOAT_EQ(value, 0.75f);

    // A float stored in an integer parameter loses its fraction: 2.9 becomes 2 and is not rounded
    // to 3.
    ASSERT_EQ(effect->SetFloat("iValue", 2.9f), os::S_OK);
    int32_t integer = 0;
    ASSERT_EQ(effect->GetInt("iValue", integer), os::S_OK);
    EXPECT_EQ(integer, 2);
    ASSERT_EQ(effect->SetInt("bFlag", 5), os::S_OK);
    ASSERT_EQ(effect->GetFloat("bFlag", value), os::S_OK);
    EXPECT_FLOAT_EQ(value, 1.0f) << "a boolean holds true, not the number it was given";

    ASSERT_EQ(effect->SetVector("vValue", gfx::Vec4{1.0f, 2.0f, 3.0f, 4.0f}), os::S_OK);
    gfx::Vec4 vector{};
    ASSERT_EQ(effect->GetVector("vValue", vector), os::S_OK);
    EXPECT_FLOAT_EQ(vector.w, 4.0f);

    gfx::Matrix matrix = gfx::MatrixTranslation(1.0f, 2.0f, 3.0f);
    // One matrix for an array of four sets element 0 and leaves the rest, so matArray[1] still
    // reads zero below. Fewer matrices than elements are fine, while five are refused.
    ASSERT_EQ(effect->SetMatrixArray("matArray", std::span<const gfx::Matrix>(&matrix, 1)), os::S_OK);
    gfx::Matrix read{};
    ASSERT_EQ(effect->GetMatrix("matArray[0]", read), os::S_OK);
    EXPECT_FLOAT_EQ(read.m[3][2], 3.0f);
    ASSERT_EQ(effect->GetMatrix("matArray[1]", read), os::S_OK);
    EXPECT_FLOAT_EQ(read.m[3][2], 0.0f);
    const gfx::Matrix five[5] = {};
    EXPECT_EQ(effect->SetMatrixArray("matArray", five), os::D3DERR_INVALIDCALL) << "more matrices than elements";

    // Array values run across the elements; values past the end are ignored.
    const float many[5] = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f};
    ASSERT_EQ(effect->SetFloatArray("fArray", many), os::S_OK);
    // One entry longer than fArray, with -1 as a marker. The getter fills three entries and must
    // not touch the fourth.
    float three[4] = {0.0f, 0.0f, 0.0f, -1.0f};
    ASSERT_EQ(effect->GetFloatArray("fArray", three), os::S_OK);
    EXPECT_FLOAT_EQ(three[2], 3.0f);
    EXPECT_FLOAT_EQ(three[3], -1.0f) << "entries past the parameter are left alone";

    float a = 0.0f;
    int32_t b = 0;
    ASSERT_EQ(effect->GetFloat("pair.a", a), os::S_OK);
    ASSERT_EQ(effect->GetInt("pair.b", b), os::S_OK);
    EXPECT_FLOAT_EQ(a, 1.5f);
    EXPECT_EQ(b, 7);

    // Given a value first so that the empty result shows the getter replaced it: sValue has no
    // initial value, and reading it still succeeds.
    std::string text = "old";
    EXPECT_EQ(effect->GetString("sValue", text), os::S_OK);
    EXPECT_EQ(text, "");
    EXPECT_EQ(effect->GetFloat("missing", value), os::D3DERR_INVALIDCALL);
}

TEST(EffectValues, TexturesAreHeldAsSetAndNotOwned) {
    std::unique_ptr<gfx::Effect> effect;
    ASSERT_EQ(gfx::CreateEffectFromText(nullptr, kParameters, "values.fx", effect, nullptr), os::S_OK);
    // Made-up addresses with no object behind them. The effect may only store and return them;
    // using them, or releasing the cube texture still held when the effect is destroyed, would
    // touch invalid memory.
    auto* texture = reinterpret_cast<gfx::Texture*>(0x1000);
    auto* cube = reinterpret_cast<gfx::CubeTexture*>(0x2000);
    ASSERT_EQ(effect->SetTexture("tValue", texture), os::S_OK);
    ASSERT_EQ(effect->SetTexture("tCube", cube), os::S_OK);
    gfx::EffectTexture held;
    ASSERT_EQ(effect->GetTexture("tValue", held), os::S_OK);
    EXPECT_EQ(held.texture, texture);
    // A held texture has a separate pointer for each kind, and the one that does not apply is
    // null.
    EXPECT_EQ(held.cube, nullptr);
    ASSERT_EQ(effect->GetTexture("tCube", held), os::S_OK);
    EXPECT_EQ(held.cube, cube);
    ASSERT_EQ(effect->SetTexture("tValue", nullptr), os::S_OK);
    ASSERT_EQ(effect->GetTexture("tValue", held), os::S_OK);
    EXPECT_TRUE(held.IsNull());
}

}  // namespace
