/*
 * Checks keyframe sets on their own, then a controller that plays them. A set holds per-frame keys
 * timed in ticks, 100 to the second here, and samples them at a position in seconds. The
 * controller plays registered sets on tracks, and each AdvanceTime moves the clock and the enabled
 * tracks, applies keyed speed and weight events, and writes the blended pose into the matrices
 * registered under the frame names. Outputs and sets must be registered before a track can drive
 * them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/gfx/math/math_vector_transform.h"
#include "platform/gfx/mesh/animation_controller.h"
#include "tests/platform/gfx/math/math_expectations.h"

namespace {

using gfx::AnimationController;
using gfx::AnimationSet;
using gfx::FrameAnimation;
using gfx::Quaternion;

// Sine and cosine of 45 degrees, the half angle a quaternion stores for a quarter turn.
const float kHalfRoot2 = std::sqrt(0.5f);
// A quarter turn about y: x goes to -z.
const Quaternion kQuarterTurnY = {0.0f, kHalfRoot2, 0.0f, kHalfRoot2};

// Moves along z alone over ticks 0 to 100, which is one second in the sets made here; the scale
// and rotation keys stay empty.
FrameAnimation Moving(const char* frame, float from, float to) {
    return {frame, {}, {}, {{0.0, {0, 0, from}}, {100.0, {0, 0, to}}}};
}

// Holds the one reference a create call stores through &object, and gives it up on destruction, so
// a test that stops at a failed ASSERT still releases it.
template <typename T>
struct Ref {
    ~Ref() { gfx::ReleaseAndClear(object); }
    T* operator->() const { return object; }
    T* object = nullptr;
};

Ref<AnimationSet> MakeSet(std::vector<FrameAnimation> animations, const char* name = "set") {
    Ref<AnimationSet> set;
    // EXPECT, because ASSERT returns without a value and so cannot be used in a function that
    // returns one.
    EXPECT_EQ(gfx::CreateAnimationSet(name, 100.0, std::move(animations), &set.object), os::S_OK);
    return set;
}

TEST(AnimationSetTest, KeysInterpolateAndTheEndsAreHeld) {
    Ref<AnimationSet> set =
        MakeSet({{"f", {}, {{0.0, {0, 0, 0, 1}}, {100.0, kQuarterTurnY}}, {{50.0, {0, 0, 4}}, {100.0, {0, 0, 8}}}}});
    gfx::Vec3 scale{}, translation{};
    Quaternion rotation{};
    // 0.25 s is tick 25, before the first translation key at 50, so that key's 4 is held. With no
    // scale keys the scale is 1.
    ASSERT_EQ(set->GetSRT(0.25, 0, &scale, &rotation, &translation), os::S_OK);
    ExpectVec3Near(translation, 0, 0, 4);
    ExpectVec3Near(scale, 1, 1, 1);
    // Tick 75 is halfway between the keys at 50 and 100, giving 6, and three quarters of the way
    // through the quarter turn, 67.5 degrees.
    ASSERT_EQ(set->GetSRT(0.75, 0, &scale, &rotation, &translation), os::S_OK);
    ExpectVec3Near(translation, 0, 0, 6);
    const gfx::Vec3 turned = gfx::Vec3TransformCoord({1, 0, 0}, gfx::MatrixRotationQuaternion(rotation));
    const float angle = 0.75f * std::numbers::pi_v<float> / 2.0f;
    ExpectVec3Near(turned, std::cos(angle), 0, -std::sin(angle));
    // The set animates one frame, so index 1 is out of range.
    EXPECT_EQ(set->GetSRT(0.5, 1, &scale, &rotation, &translation), os::D3DERR_INVALIDCALL);
}

TEST(AnimationSetTest, PositionsFoldIntoThePeriodOfTheLastKey) {
    Ref<AnimationSet> set = MakeSet({Moving("f", 0, 10)});
    EXPECT_DOUBLE_EQ(set->GetPeriod(), 1.0);
    EXPECT_DOUBLE_EQ(set->GetPeriodicPosition(2.25), 0.25);
    // Negative positions wrap from the end: -0.25 + 1 = 0.75.
    EXPECT_DOUBLE_EQ(set->GetPeriodicPosition(-0.25), 0.75);
    // A lone key at tick 0 makes the period zero, and folding must give 0 rather than divide by
    // it.
    Ref<AnimationSet> still = MakeSet({{"f", {}, {}, {{0.0, {1, 2, 3}}}}});
    EXPECT_DOUBLE_EQ(still->GetPeriodicPosition(5.0), 0.0);
}

TEST(AnimationSetTest, KeysOutOfOrderOrNoTicksAreRefused) {
    AnimationSet* set = nullptr;
    EXPECT_EQ(gfx::CreateAnimationSet("s", 100.0, {{"f", {}, {}, {{10.0, {}}, {5.0, {}}}}}, &set),
              os::D3DERR_INVALIDCALL);
    EXPECT_EQ(gfx::CreateAnimationSet("s", 0.0, {Moving("f", 0, 1)}, &set), os::D3DERR_INVALIDCALL);
    EXPECT_EQ(set, nullptr);
}

// Starts each test with walk on track 0, enabled, and run registered but on no track. Both outputs
// and both sets are registered, which fills the maxima of 2.
class AnimationControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(gfx::CreateAnimationController(2, 2, 2, 2, &controller.object), os::S_OK);
        ASSERT_EQ(controller->RegisterAnimationOutput("f", &frame), os::S_OK);
        ASSERT_EQ(controller->RegisterAnimationOutput("g", &other), os::S_OK);
        ASSERT_EQ(controller->RegisterAnimationSet(walk.object), os::S_OK);
        ASSERT_EQ(controller->RegisterAnimationSet(run.object), os::S_OK);
        controller->SetTrackAnimationSet(0, walk.object);
        controller->SetTrackEnable(0, true);
    }

    // With row vectors the translation is in the last row.
    float Z() const { return frame.m[3][2]; }

    gfx::Matrix frame = gfx::MatrixIdentity();
    gfx::Matrix other = gfx::MatrixIdentity();
    Ref<AnimationSet> walk = MakeSet({Moving("f", 0, 10)}, "walk");
    Ref<AnimationSet> run = MakeSet({Moving("f", 4, 4)}, "run");
    // Declared last so that it is destroyed first, while the matrices it writes to and the sets
    // still exist.
    Ref<AnimationController> controller;
};

TEST_F(AnimationControllerTest, AdvancingWritesTheTrackPoseIntoTheOutputsItAnimates) {
    ASSERT_EQ(controller->AdvanceTime(0.5), os::S_OK);
    EXPECT_FLOAT_EQ(Z(), 5.0f);
    // Walk has no animation for "g", so that output keeps its value.
    ExpectMatrixNear(other, gfx::MatrixIdentity());
    EXPECT_DOUBLE_EQ(controller->GetTime(), 0.5);
    EXPECT_EQ(controller->AdvanceTime(-0.1), os::D3DERR_INVALIDCALL);
}

TEST_F(AnimationControllerTest, APoseIsScaleThenRotationThenTranslation) {
    Ref<AnimationSet> posed = MakeSet({{"g", {{0.0, {2, 2, 2}}}, {{0.0, kQuarterTurnY}}, {{0.0, {1, 2, 3}}}}}, "posed");
    // A controller of its own, since the fixture's has no room for a third set.
    Ref<AnimationController> own;
    ASSERT_EQ(gfx::CreateAnimationController(1, 1, 1, 0, &own.object), os::S_OK);
    own->RegisterAnimationOutput("g", &other);
    own->RegisterAnimationSet(posed.object);
    own->SetTrackAnimationSet(0, posed.object);
    own->SetTrackEnable(0, true);
    // A step of zero still writes the pose.
    own->AdvanceTime(0.0);
    // (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 0, -2) and moved by (1, 2, 3) to (1, 2, 1).
    ExpectVec3Near(gfx::Vec3TransformCoord({1, 0, 0}, other), 1, 2, 1);
}

TEST_F(AnimationControllerTest, TracksBlendByWeightAndDisabledOnesLeaveTheOutputAlone) {
    controller->SetTrackAnimationSet(1, run.object);
    controller->SetTrackEnable(1, true);
    controller->SetTrackWeight(1, 3.0f);
    controller->AdvanceTime(0.0);
    // Walk is at 0 with weight 1 and run at 4 with weight 3: (0 * 1 + 4 * 3) / 4 = 3.
    EXPECT_FLOAT_EQ(Z(), 3.0f);
    controller->SetTrackEnable(0, false);
    controller->SetTrackEnable(1, false);
    // Reset so that a write by a disabled track would show.
    frame = gfx::MatrixIdentity();
    controller->AdvanceTime(0.5);
    EXPECT_FLOAT_EQ(Z(), 0.0f);
    gfx::TrackDesc desc;
    controller->GetTrackDesc(0, &desc);
    EXPECT_DOUBLE_EQ(desc.position, 0.0);
}

TEST_F(AnimationControllerTest, ASpeedEventRampsFromItsStartAndEnds) {
    // Speed goes to 2, starting at time 1 and taking 1 second.
    ASSERT_EQ(controller->KeyTrackSpeed(0, 2.0f, 1.0, 1.0, gfx::TransitionType::Linear), os::S_OK);
    gfx::TrackDesc desc;
    controller->AdvanceTime(1.0);
    controller->GetTrackDesc(0, &desc);
    EXPECT_FLOAT_EQ(desc.speed, 1.0f);
    controller->AdvanceTime(0.5);
    controller->GetTrackDesc(0, &desc);
    EXPECT_FLOAT_EQ(desc.speed, 1.5f);
    EXPECT_EQ(controller->GetNumPendingEvents(), 1u);
    controller->AdvanceTime(0.5);
    controller->GetTrackDesc(0, &desc);
    EXPECT_FLOAT_EQ(desc.speed, 2.0f);
    // Each step moves by the speed reached at its end: 1 * 1 + 0.5 * 1.5 + 0.5 * 2 = 2.75. The
    // exact area under the ramp would give 2.5, so the step sizes matter.
    EXPECT_DOUBLE_EQ(desc.position, 2.75);
    EXPECT_EQ(controller->GetNumPendingEvents(), 0u);
}

TEST_F(AnimationControllerTest, EasedWeightEventsAndUnkeyingOneTrack) {
    controller->KeyTrackWeight(0, 0.0f, 0.0, 1.0, gfx::TransitionType::EaseInEaseOut);
    controller->KeyTrackSpeed(1, 3.0f, 5.0, 1.0, gfx::TransitionType::Linear);
    // Two events are pending and the controller was made for two, so a third is refused.
    EXPECT_EQ(controller->KeyTrackSpeed(1, 3.0f, 5.0, 1.0, gfx::TransitionType::Linear), os::D3DERR_INVALIDCALL);
    controller->AdvanceTime(0.25);
    gfx::TrackDesc desc;
    controller->GetTrackDesc(0, &desc);
    // The ease is 3t² - 2t³, 0.15625 at t = 0.25, taken from a weight going from 1 to 0.
    EXPECT_FLOAT_EQ(desc.weight, 0.84375f);
    ASSERT_EQ(controller->UnkeyAllTrackEvents(0), os::S_OK);
    EXPECT_EQ(controller->GetNumPendingEvents(), 1u);
    controller->AdvanceTime(1.0);
    controller->GetTrackDesc(0, &desc);
    // Unkeying leaves the weight where the ramp had brought it, neither finishing nor undoing it.
    EXPECT_FLOAT_EQ(desc.weight, 0.84375f);
}

TEST_F(AnimationControllerTest, RegistrationsAreCheckedAgainstTheMaxima) {
    gfx::Matrix spare = gfx::MatrixIdentity();
    // "f" and "g" already take both output places.
    EXPECT_EQ(controller->RegisterAnimationOutput("h", &spare), os::D3DERR_INVALIDCALL);
    EXPECT_EQ(controller->RegisterAnimationSet(walk.object), os::D3DERR_INVALIDCALL);
    Ref<AnimationSet> stranger = MakeSet({Moving("f", 0, 1)});
    // A track accepts only a set registered with this controller.
    EXPECT_EQ(controller->SetTrackAnimationSet(1, stranger.object), os::D3DERR_INVALIDCALL);
    EXPECT_EQ(controller->SetTrackEnable(2, true), os::D3DERR_INVALIDCALL);
    EXPECT_EQ(controller->GetAnimationSet(1), run.object);
    EXPECT_EQ(controller->GetAnimationSet(2), nullptr);
}

TEST_F(AnimationControllerTest, AClonePlaysTheSameSetsIntoTheSameOutputsOnItsOwnClock) {
    controller->AdvanceTime(0.25);
    Ref<AnimationController> clone;
    // The clone may have fewer tracks than the original, but not too few places for the outputs or
    // sets already registered, as the refusals below show.
    ASSERT_EQ(controller->CloneAnimationController(2, 2, 1, 2, &clone.object), os::S_OK);
    EXPECT_EQ(clone->GetMaxNumTracks(), 1u);
    EXPECT_EQ(clone->GetAnimationSet(0), walk.object);
    EXPECT_DOUBLE_EQ(clone->GetTime(), 0.25);
    clone->AdvanceTime(0.5);
    // The clone goes on from 0.25 to 0.75, and 0.75 * 10 = 7.5 lands in the matrix both
    // controllers share.
    EXPECT_FLOAT_EQ(Z(), 7.5f);
    EXPECT_DOUBLE_EQ(controller->GetTime(), 0.25);
    gfx::TrackDesc desc;
    controller->GetTrackDesc(0, &desc);
    EXPECT_DOUBLE_EQ(desc.position, 0.25);
    AnimationController* small = nullptr;
    EXPECT_EQ(controller->CloneAnimationController(1, 2, 2, 2, &small), os::D3DERR_INVALIDCALL);
    EXPECT_EQ(controller->CloneAnimationController(2, 1, 2, 2, &small), os::D3DERR_INVALIDCALL);
    EXPECT_EQ(small, nullptr);
}

}  // namespace
