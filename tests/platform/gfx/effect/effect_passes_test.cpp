/*
 * Checks the order of calls by which an effect is drawn: Begin, then for each pass BeginPass,
 * CommitChanges and EndPass, then End. The first tests use an effect without a device and read its
 * counters and flags, including after calls made out of order. The last test gives the effect a
 * null device and follows the render states, which a pass sets when it begins and puts back when
 * it ends.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/gfx/effect/effect.h"
#include "platform/gfx/null/null_device.h"

namespace {

constexpr const char* kTwoTechniques = R"(
technique Lit { pass Base {} pass Glow {} }
technique Flat { pass Only {} }
)";

// The effect has no device here, so these tests see only its own bookkeeping. Lit has two passes
// and Flat has one, which lets a test tell from the pass count which technique is in use.
class EffectPasses : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(gfx::CreateEffectFromText(nullptr, kTwoTechniques, "passes.fx", m_effect, nullptr), os::S_OK);
    }
    std::unique_ptr<gfx::Effect> m_effect;
};

TEST_F(EffectPasses, ADrawRunsBeginPassCommitEndPassEnd) {
    gfx::Effect& effect = *m_effect;
    EXPECT_EQ(effect.GetCurrentTechnique()->name, "Lit") << "the first technique until another is chosen";
    uint32_t passes = 0;
    ASSERT_EQ(effect.Begin(&passes, 1), os::S_OK);
    EXPECT_EQ(passes, 2u);
    EXPECT_EQ(effect.GetBeginFlags(), 1u);
    // Two passes through this loop give two begun, committed and ended passes against a single
    // Begin and End, which is what the counters below must show.
    for (uint32_t pass = 0; pass < passes; ++pass) {
        ASSERT_EQ(effect.BeginPass(pass), os::S_OK);
        EXPECT_EQ(effect.GetActivePass(), static_cast<int32_t>(pass));
        ASSERT_EQ(effect.CommitChanges(), os::S_OK);
        ASSERT_EQ(effect.EndPass(), os::S_OK);
    }
    ASSERT_EQ(effect.End(), os::S_OK);
    const gfx::Effect::Activity& activity = effect.GetActivity();
    EXPECT_EQ(activity.begins, 1u);
    EXPECT_EQ(activity.passesBegun, 2u);
    EXPECT_EQ(activity.commits, 2u);
    EXPECT_EQ(activity.passesEnded, 2u);
    EXPECT_EQ(activity.ends, 1u);
    EXPECT_FALSE(effect.IsBegun());
    // Pass indices start at 0, so -1 is what stands for no active pass.
    EXPECT_EQ(effect.GetActivePass(), -1);
}

// Tries each call in a state that forbids it, first before Begin, then between Begin and
// BeginPass, then inside a pass. The valid calls in between must still succeed, which shows that a
// refused call does not disturb the state.
TEST_F(EffectPasses, CallsOutOfOrderFailAndChangeNothing) {
    gfx::Effect& effect = *m_effect;
    EXPECT_EQ(effect.BeginPass(0), os::D3DERR_INVALIDCALL) << "no pass before Begin";
    EXPECT_EQ(effect.CommitChanges(), os::D3DERR_INVALIDCALL);
    EXPECT_EQ(effect.EndPass(), os::D3DERR_INVALIDCALL);
    EXPECT_EQ(effect.End(), os::D3DERR_INVALIDCALL);
    uint32_t passes = 0;
    ASSERT_EQ(effect.Begin(&passes, 0), os::S_OK);
    EXPECT_EQ(effect.Begin(&passes, 0), os::D3DERR_INVALIDCALL);
    EXPECT_EQ(effect.SetTechnique("Flat"), os::D3DERR_INVALIDCALL) << "not while begun";
    EXPECT_EQ(effect.BeginPass(2), os::D3DERR_INVALIDCALL) << "a pass the technique lacks";
    ASSERT_EQ(effect.BeginPass(1), os::S_OK);
    EXPECT_EQ(effect.BeginPass(0), os::D3DERR_INVALIDCALL) << "one pass at a time";
    EXPECT_EQ(effect.End(), os::D3DERR_INVALIDCALL) << "the pass must end first";
    ASSERT_EQ(effect.EndPass(), os::S_OK);
    ASSERT_EQ(effect.End(), os::S_OK);
    // Only calls that succeed are counted: BeginPass was called four times and Begin twice, yet
    // each counter stands at 1. The one CommitChanges came before Begin and was refused, so
    // commits stays 0.
    const gfx::Effect::Activity& activity = effect.GetActivity();
    EXPECT_EQ(activity.begins, 1u);
    EXPECT_EQ(activity.passesBegun, 1u);
    EXPECT_EQ(activity.commits, 0u);
}

TEST_F(EffectPasses, ChosenTechniqueGivesItsPasses) {
    gfx::Effect& effect = *m_effect;
    EXPECT_EQ(effect.SetTechnique("Missing"), os::D3DERR_INVALIDCALL);
    ASSERT_EQ(effect.SetTechnique("Flat"), os::S_OK);
    uint32_t passes = 0;
    ASSERT_EQ(effect.Begin(&passes, 0), os::S_OK);
    EXPECT_EQ(passes, 1u);
    // Index 1 is valid in Lit, the default technique, but Flat has only pass 0. The refusal shows
    // that the range follows the chosen technique.
    EXPECT_EQ(effect.BeginPass(1), os::D3DERR_INVALIDCALL);
}

TEST(EffectWithoutTechniques, CannotBegin) {
    std::unique_ptr<gfx::Effect> effect;
    ASSERT_EQ(gfx::CreateEffectFromText(nullptr, "float f;", "plain.fx", effect, nullptr), os::S_OK);
    // Starts at a value no effect here would give, so the check below shows that a refused Begin
    // leaves the caller's count alone.
    uint32_t passes = 7;
    EXPECT_EQ(effect->Begin(&passes, 0), os::D3DERR_INVALIDCALL);
    EXPECT_EQ(passes, 7u);
    EXPECT_EQ(effect->GetCurrentTechnique(), nullptr);
}

// ZEnable is set twice in one pass on purpose. The last value must win, and what is put back must
// be the value from before the pass, not the one left by the first setting.
constexpr const char* kStatePasses = R"(
technique T {
    pass Blended { AlphaBlendEnable = true; SrcBlend = One; DestBlend = One; ZEnable = false; ZEnable = true; }
    pass Plain {}
}
)";

TEST(EffectPassStates, APassSetsItsStatesOnTheDeviceAndPutsBackWhatItFound) {
    gfx::PresentParameters parameters;
    parameters.backBufferWidth = 8;
    parameters.backBufferHeight = 8;
    gfx::NullDevice device(gfx::Caps{}, parameters);
    // DestBlend and ZEnable get values that the Blended pass changes, so that putting back the
    // device's own state can be told from resetting to defaults. The other two states are left at
    // their defaults.
    ASSERT_EQ(device.SetRenderState(gfx::RenderState::DestBlend, static_cast<uint32_t>(gfx::Blend::InvSrcAlpha)), os::S_OK);
    ASSERT_EQ(device.SetRenderState(gfx::RenderState::ZEnable, 0), os::S_OK);
    // Declared after the device, so it is destroyed first. That order matters because an effect
    // destroyed inside a pass still puts states back on the device.
    std::unique_ptr<gfx::Effect> effect;
    ASSERT_EQ(gfx::CreateEffectFromText(&device, kStatePasses, "states.fx", effect, nullptr), os::S_OK);
    const auto value = [&](gfx::RenderState state) {
        uint32_t v = 0;
        device.GetRenderState(state, &v);
        return v;
    };
    // The pass count is optional: Begin accepts null when the caller does not need it.
    ASSERT_EQ(effect->Begin(nullptr, 0), os::S_OK);
    ASSERT_EQ(effect->BeginPass(0), os::S_OK);
    EXPECT_EQ(value(gfx::RenderState::AlphaBlendEnable), 1u);
    EXPECT_EQ(value(gfx::RenderState::SrcBlend), static_cast<uint32_t>(gfx::Blend::One));
    EXPECT_EQ(value(gfx::RenderState::DestBlend), static_cast<uint32_t>(gfx::Blend::One));
    EXPECT_EQ(value(gfx::RenderState::ZEnable), 1u) << "the last of two settings";
    ASSERT_EQ(effect->EndPass(), os::S_OK);
    EXPECT_EQ(value(gfx::RenderState::AlphaBlendEnable), 0u);
    EXPECT_EQ(value(gfx::RenderState::SrcBlend), static_cast<uint32_t>(gfx::Blend::One)) << "the default";
    EXPECT_EQ(value(gfx::RenderState::DestBlend), static_cast<uint32_t>(gfx::Blend::InvSrcAlpha));
    EXPECT_EQ(value(gfx::RenderState::ZEnable), 0u) << "as it was before the pass, not after its first setting";
    ASSERT_EQ(effect->BeginPass(1), os::S_OK);
    EXPECT_EQ(value(gfx::RenderState::DestBlend), static_cast<uint32_t>(gfx::Blend::InvSrcAlpha)) << "untouched";
    ASSERT_EQ(effect->EndPass(), os::S_OK);

    ASSERT_EQ(effect->BeginPass(0), os::S_OK);
    effect.reset();
    EXPECT_EQ(value(gfx::RenderState::AlphaBlendEnable), 0u) << "an effect that goes inside a pass ends it";
}

}  // namespace
