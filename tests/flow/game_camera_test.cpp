/*
 * Runs a GameCamera through single frames and checks where it looks, where it stands and which
 * angles it follows. StaticShot adds a shot, points it at the fixture's target entity and makes it
 * active; Frame then updates the camera, and the test reads the result from the camera or the
 * shot. The bounds and axis tests also set a global, g_pSystemManager or g_pBaseGame, to a local
 * object before the frame. The last two tests run no frame: one loads stored shot records, the
 * other asks for the default shot.
 */
#include "flow/game_camera.h"

#include <gtest/gtest.h>

#include "basics/data/binary_reader.h"
#include "flow/base_game.h"
#include "flow/flow_globals.h"
#include "game/entities/entity.h"
#include "game/game_globals.h"
#include "game/systems/system.h"
#include "game/systems/system_kinds.h"
#include "game/systems/system_manager.h"
#include "game/systems/system_type.h"
#include "tests/support/camera_shot_writer.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Makes the inherited follow angles public, because the axis test reads them after a frame.
class Camera : public GameCamera {
public:
    using CCamera::m_followAngles;
};

class GameCameraTest : public ::testing::Test {
protected:
    void SetUp() override { ResetFlowGlobals(); }
    void TearDown() override {
        // These may still point at a test's local objects, which are gone by now.
        g_pSystemManager = nullptr;
        g_pBaseGame = nullptr;
        ResetFlowGlobals();
    }

    // A static shot at the position that looks at the tracked entity.
    GameCameraShot& StaticShot(const CVector3& position) {
        // The downcast holds only as long as the camera makes its shots as GameCameraShot.
        auto& shot = static_cast<GameCameraShot&>(*camera.AddCameraShot(7));
        shot.m_position = position;
        shot.SetMode(kShotStatic);
        shot.SetLookAtTarget(kTrackFollow);
        shot.trackedEntity = &target;
        camera.SetCameraShot(&shot, false);
        return shot;
    }

    void Frame() {
        CVector3 up;
        camera.Update(kFrame, &up, false);
    }

    Camera camera;
    CEntity target;
};

TEST_F(GameCameraTest, ALockedAxisKeepsTheFirstFramesValueWhileTheOthersFollow) {
    GameCameraShot& shot = StaticShot(CVector3(0, 0, -100));
    shot.m_lockX = 1;
    target.SetPosition(CVector3(10, 1, 2));
    Frame();
    EXPECT_TRUE(shot.started);
    EXPECT_FLOAT_EQ(shot.startTarget.x, 10.0f);

    // The first frame stored x = 10 as the start target. With x locked, the move to (30, 5, 6)
    // must give (10, 5, 6).
    target.SetPosition(CVector3(30, 5, 6));
    Frame();

    EXPECT_FLOAT_EQ(camera.GetTarget()->x, 10.0f);
    EXPECT_FLOAT_EQ(camera.GetTarget()->y, 5.0f);
    EXPECT_FLOAT_EQ(camera.GetTarget()->z, 6.0f);
    EXPECT_FLOAT_EQ(camera.GetPosition()->z, -100.0f);
}

TEST_F(GameCameraTest, APositionOutsideTheBoundsSystemMovesToTheBoxOnEachAxis) {
    CSystemManager systems(GameSystemKinds());
    g_pSystemManager = &systems;
    CSystem* box = systems.CreateSystem(static_cast<int32_t>(SystemType::Position));
    ASSERT_NE(box, nullptr);
    box->SetUID(40);
    box->SetPosition(CVector3(0, 0, 0));
    // The scale is the box's full size about its centre, so x runs from -5 to 5, y from -10 to 10
    // and z from -15 to 15. The position (50, 2, -20) thus becomes (5, 2, -15).
    box->SetScale(CVector3(10, 20, 30));
    struct Case {
        CVector3 position;
        CVector3 expected;
    } cases[] = {
        {{50, 2, -20}, {5, 2, -15}},
        {{1, 2, 3}, {1, 2, 3}},
        {{-6, -11, 16}, {-5, -10, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position.x);
        GameCameraShot& shot = StaticShot(c.position);
        shot.m_cameraActiveArea = 40;
        Frame();
        EXPECT_FLOAT_EQ(camera.GetPosition()->x, c.expected.x);
        EXPECT_FLOAT_EQ(camera.GetPosition()->y, c.expected.y);
        EXPECT_FLOAT_EQ(camera.GetPosition()->z, c.expected.z);
    }
    systems.DeleteAll();
}

TEST_F(GameCameraTest, TheTrackedEntitysTurnIsMirroredAboutTheCameraAxis) {
    CBaseGame game;
    g_pBaseGame = &game;
    target.SetRotation(CVector3(0.1f, 0.2f, 0.3f));
    struct Case {
        uint8_t alternate;
        CVector3 expected;
    } cases[] = {{0, {0.1f, -0.2f, 0.3f}}, {1, {0.1f, 0.2f, -0.3f}}};
    // Setting 0 turns the sign of y, setting 1 that of z; x stays as it is.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alternate);
        game.Settings.AlternateCameraAxis = c.alternate;
        StaticShot(CVector3(0, 0, -100));
        Frame();
        EXPECT_FLOAT_EQ(camera.m_followAngles.x, c.expected.x);
        EXPECT_FLOAT_EQ(camera.m_followAngles.y, c.expected.y);
        EXPECT_FLOAT_EQ(camera.m_followAngles.z, c.expected.z);
    }
}

TEST_F(GameCameraTest, TheFollowedObjectIsStoredFromVersion31) {
    for (int version : {30, 31}) {
        SCOPED_TRACE(version);
        testsupport::BinaryWriter record = testsupport::CameraShotRecord(version);
        if (version >= 31) record.Int32(12).Int32(3).Int32(4);
        GameCameraShot shot(1);
        CBinaryReader in(record.Data());
        EXPECT_TRUE(shot.Load(in, version));
        // Nothing may be left over: version 30 must not look for the three added ints, and version
        // 31 must consume them.
        EXPECT_EQ(in.Remaining(), 0u);
        EXPECT_EQ(shot.followedUid, version >= 31 ? 12 : -1);
        EXPECT_EQ(shot.tagIndex, version >= 31 ? 3 : -1);
        EXPECT_EQ(shot.option, version >= 31 ? 4 : 0);
    }
}

TEST_F(GameCameraTest, TheDefaultShotBecomesTheActiveOne) {
    camera.SetDefaultShot();
    ASSERT_NE(camera.GetActiveShot(), nullptr);
    const CCameraShot& shot = *camera.GetActiveShot();
    EXPECT_EQ(shot.m_id, -1);
    EXPECT_EQ(shot.m_movementStyle, kShotFollow);
    EXPECT_FLOAT_EQ(shot.m_trackingDistance, 200.0f);
    EXPECT_EQ(shot.m_fieldOfView, 0.7854f);
    EXPECT_NE(dynamic_cast<const GameCameraShot*>(&shot), nullptr);
}

}  // namespace
