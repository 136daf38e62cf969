/*
 * Checks how a level's camera shots get their spline paths and tracked entities, and how the
 * level's starting shot becomes the camera's active one. The functions under test receive just the
 * camera and a level id, so the fixture publishes its entity and system managers through the
 * game's globals for the UID lookups. A test adds shots to the camera, runs the binding or the
 * start for level 3, then compares the shots' path fields and the camera's active shot. Shots
 * owned by level 4 stand beside them to show that the level id is respected.
 */
#include "flow/level/level_camera_shots.h"

#include <gtest/gtest.h>

#include "basics/data/binary_reader.h"
#include "flow/flow_globals.h"
#include "flow/game_camera.h"
#include "game/entities/entity.h"
#include "game/entities/entity_kind.h"
#include "game/entities/entity_kinds.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "game/systems/spline.h"
#include "game/systems/system_kinds.h"
#include "game/systems/system_manager.h"
#include "game/systems/system_type.h"
#include "tests/support/spline_record_writer.h"

namespace {

constexpr int32_t kLevel = 3;

class LevelCameraShots : public ::testing::Test {
protected:
    void SetUp() override {
        ResetFlowGlobals();
        g_pEntityManager = &entities;
        g_pSystemManager = &systems;
    }
    // Systems and entities go while the globals still point at their managers, so cleanup that
    // looks a manager up still finds it; the pointers are cleared after that.
    void TearDown() override {
        systems.DeleteAll();
        entities.DestroyAll();
        g_pEntityManager = nullptr;
        g_pSystemManager = nullptr;
        ResetFlowGlobals();
    }

    // The camera creates and keeps the shot; the cast to GameCameraShot relies on a GameCamera
    // making that type. m_ownerId is what ties the shot to a level.
    GameCameraShot& AddShot(int32_t id, int32_t levelId, const CVector3& position) {
        auto& shot = static_cast<GameCameraShot&>(*camera.AddCameraShot(id));
        shot.m_ownerId = levelId;
        shot.m_position = position;
        return shot;
    }

    // Five points lie 10 units apart on z while the stored segment lengths are all zero, so a
    // length of 10 seen later was computed and not loaded. The UID is set after Load, so the
    // argument stands whatever the record held.
    Spline& AddSpline(int32_t uid) {
        auto* spline = static_cast<Spline*>(systems.CreateSystem(static_cast<int32_t>(SystemType::Spline)));
        testsupport::SplineRecordFields fields;
        fields.points = {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}, {0, 0, 40}};
        fields.segmentLengths.assign(fields.points.size(), 0.0f);
        const testsupport::BinaryWriter record = testsupport::SplineRecord(fields);
        CBinaryReader in(record.Data());
        EXPECT_TRUE(spline->Load(in));
        spline->SetUID(uid);
        return *spline;
    }

    CEntity& AddEntity(int32_t uid) {
        CEntity* entity = entities.CreateEntity(KindNumber(EntityKind::PlainEntity));
        entity->SetUID(uid);
        return *entity;
    }

    CEntityManager entities{GameEntityKinds()};
    CSystemManager systems{GameSystemKinds()};
    GameCamera camera;
};

TEST_F(LevelCameraShots, TheLevelsShotsTakeTheirPathAndTrackedEntityAndOthersAreLeftAlone) {
    Spline& spline = AddSpline(50);
    CEntity& tracked = AddEntity(60);
    GameCameraShot& along = AddShot(1, kLevel, {0, 0, 0});
    along.m_followSpline = 50;
    along.m_speed = 4.0f;
    along.m_trackingEntity = 60;
    GameCameraShot& unknownSpline = AddShot(2, kLevel, {0, 0, 0});
    // No spline has UID 51, so the shot must end without a path. Its trackedEntity is filled in
    // beforehand to show that binding clears an old pointer when the target UID is -1.
    unknownSpline.m_followSpline = 51;
    unknownSpline.m_trackingEntity = -1;
    unknownSpline.trackedEntity = &tracked;
    GameCameraShot& otherLevel = AddShot(3, kLevel + 1, {0, 0, 0});
    otherLevel.m_followSpline = 50;
    otherLevel.m_trackingEntity = 60;

    BindLevelCameraShots(camera, kLevel);

    EXPECT_EQ(along.m_pathPoints, &spline.GetPoint(0));
    EXPECT_EQ(along.m_pathPointCount, 5);
    // The path runs from the second point to the last but one: five points give indices 1 to 3,
    // leaving out 0 and 4.
    EXPECT_EQ(along.m_pathStartIndex, 1);
    EXPECT_EQ(along.m_pathEndIndex, 3);
    EXPECT_EQ(along.m_pathLengths, spline.GetSegmentLength(0));
    EXPECT_FLOAT_EQ(*along.m_pathLengths, 10.0f) << "the lengths are worked out before the path takes them";
    EXPECT_EQ(along.trackedEntity, &tracked);
    EXPECT_EQ(unknownSpline.m_pathPoints, nullptr);
    EXPECT_EQ(unknownSpline.trackedEntity, nullptr) << "no target UID tracks nothing";
    EXPECT_EQ(otherLevel.m_pathPoints, nullptr);
    EXPECT_EQ(otherLevel.trackedEntity, nullptr);
}

TEST_F(LevelCameraShots, TheFirstStartingShotOfTheLevelBecomesActiveOrTheOldOneStays) {
    GameCameraShot& before = AddShot(1, kLevel + 1, {0, 0, -5});
    camera.SetCameraShot(&before, false);
    AddShot(2, kLevel, {0, 0, -10});
    // Neither new shot qualifies: shot 2 is on the level without the starting flag, and shot 3 has
    // the flag on another level.
    GameCameraShot& otherLevelStart = AddShot(3, kLevel + 1, {0, 0, -20});
    otherLevelStart.m_startingShot = 1;

    BindLevelCameraShots(camera, kLevel);
    EXPECT_EQ(camera.GetActiveShot(), &before) << "the level has no starting shot";

    GameCameraShot& first = AddShot(4, kLevel, {0, 0, -30});
    first.m_startingShot = 1;
    // A second starting shot with its own z, so that picking the last one would show as -40
    // instead of -30.
    AddShot(5, kLevel, {0, 0, -40}).m_startingShot = 1;
    BindLevelCameraShots(camera, kLevel);
    EXPECT_EQ(camera.GetActiveShot(), &first);
    EXPECT_FLOAT_EQ(camera.GetPosition()->z, -30.0f);
}

TEST_F(LevelCameraShots, StartingTheLevelMakesItsStartingShotActiveFromItsFirstFrame) {
    GameCameraShot& other = AddShot(1, kLevel, {0, 0, -5});
    camera.SetCameraShot(&other, false);
    StartLevelCameraShot(camera, kLevel);
    EXPECT_EQ(camera.GetActiveShot(), &other) << "without a starting shot nothing changes";

    GameCameraShot& starting = AddShot(2, kLevel, {0, 7, -50});
    starting.m_startingShot = 1;
    // The shot is marked as started already, and the camera must still take its position when the
    // level starts.
    starting.started = true;
    StartLevelCameraShot(camera, kLevel);
    EXPECT_EQ(camera.GetActiveShot(), &starting);
    EXPECT_FLOAT_EQ(camera.GetPosition()->y, 7.0f);
    EXPECT_FLOAT_EQ(camera.GetPosition()->z, -50.0f);
}

}  // namespace
