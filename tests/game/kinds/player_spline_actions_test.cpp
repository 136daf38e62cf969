#include <gtest/gtest.h>

#include <cmath>

#include "basics/angles.h"
#include "basics/data/binary_reader.h"
#include "game/entities/entity_action.h"
#include "game/entities/entity_kinds.h"
#include "game/kinds/player.h"
#include "game/systems/spline.h"
#include "game/systems/spline_follower.h"
#include "game/systems/system_kinds.h"
#include "game/systems/system_type.h"
#include "tests/game/entities/entity_frames.h"
#include "tests/game/systems/spline_fixture.h"
#include "tests/support/spline_record_writer.h"

namespace {

constexpr int32_t kSplineUID = 7;
// One frame at this top speed is one unit along the path.
constexpr float kMaxSpeed = 60.0f;

class PlayerSplineActions : public frames::EntityFrames {
protected:
    void SetUp() override {
        EntityFrames::SetUp();
        g_pEntityManager = &players;
        g_pSystemManager = &splines;
        // Along x, then along z: the path lies in the horizontal plane.
        testsupport::SplineRecordFields fields;
        fields.uid = kSplineUID;
        fields.points = {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}};
        fields.segmentLengths.assign(3, 0.0f);
        fields.mode = splinetest::kStraight;
        const testsupport::BinaryWriter record = testsupport::SplineRecord(fields);
        CBinaryReader in(record.Data());
        ASSERT_TRUE(splines.CreateSystem(static_cast<int32_t>(SystemType::Spline))->Load(in));
        player = static_cast<Player*>(players.CreateEntity(KindNumber(EntityKind::Player)));
        player->Activate();
        player->SetPathSplineUID(kSplineUID);
        player->SetPosition({3, 0, 2});
        *static_cast<float*>(player->GetProperty(player->FindProperty(u"Max Speed"))->value) = kMaxSpeed;
    }

    void Press(EntityAction action) { player->PerformAction(ActionCode(action), 1.0f, 1.0f, 1.0f); }

    CEntityManager players{GameEntityKinds()};
    CSystemManager splines{GameSystemKinds()};
    Player* player = nullptr;
};

TEST_F(PlayerSplineActions, TheActionsMoveThePlayerAlongAndAcrossItsPathAndTurnIt) {
    struct Case {
        EntityAction action;
        CVector3 position;
        float yaw;  // -1: the turn is left as it was
    };
    // The follower starts at the point of the path nearest to the player, (3, 0, 0); the side
    // vector of a path along +x in the horizontal plane is +z, the player's left.
    const Case cases[] = {
        {EntityAction::MoveAlongSpline, {4, 0, 0}, -1},
        {EntityAction::MoveBackAlongSpline, {3, 0, 0}, -1},
        {EntityAction::FollowSplineForward, {4, 0, 0}, kPi / 2},
        {EntityAction::FollowSplineBackward, {3, 0, 0}, 3 * kPi / 2},
        {EntityAction::StrafeAlongSpline, {4, 0, 0}, 0},
        {EntityAction::MoveLeftOfSpline, {4, 0, 1}, -1},
        {EntityAction::MoveRightOfSpline, {4, 0, 0}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ActionCode(c.action));
        const float yawBefore = player->GetRotation().x;
        Press(c.action);
        splinetest::ExpectNear(player->GetPosition(), c.position.x, c.position.y, c.position.z);
        EXPECT_NEAR(player->GetRotation().x, c.yaw < 0 ? yawBefore : c.yaw, 1e-4f);
    }
}

TEST_F(PlayerSplineActions, NothingMovesWithoutASplineOrWhileNotPressed) {
    player->HandleAction(ActionCode(EntityAction::MoveAlongSpline), 0, 0, 1, {0, 0}, {0, 0}, false);
    EXPECT_EQ(player->GetSplineFollower(), nullptr);
    player->SetPathSplineUID(-1);
    Press(EntityAction::MoveAlongSpline);
    splinetest::ExpectNear(player->GetPosition(), 3, 0, 2);
}

TEST_F(PlayerSplineActions, ALevelStartPutsTheFollowerOnThePathsNearestPoint) {
    Press(EntityAction::MoveAlongSpline);
    // Far from every segment: the search has no limit.
    player->SetPosition({100, 0, 60});
    player->PlaceSplineFollowerNearest();
    const CSplineFollower* follower = player->GetSplineFollower();
    ASSERT_NE(follower, nullptr);
    splinetest::ExpectNear(follower->GetCurrentPoint(), 100, 0, 60);
}

}  // namespace
