/*
 * Tests how a camera keeps its list of shots: lookup by id, removal, choice by index and deletion
 * of records that a game derives from the shot class. Most tests add shots to the fixture's camera
 * and read the result back through its count, its lookups and its active shot. The last one builds
 * a camera of its own in an inner scope, because it has to see that camera destroyed.
 */
#include <memory>

#include "tests/engine/camera/camera_fixture.h"

namespace {

using namespace zovk::test;

class CameraShotsTest : public CameraTest {};

// A game record: the camera deletes it through the base class.
class GameShot : public CCameraShot {
public:
    GameShot(int32_t id, bool* deleted) : CCameraShot(id), m_deleted(deleted) {}
    // The flag is written from the destructor, so it must outlive the camera that holds the
    // record.
    ~GameShot() override { *m_deleted = true; }

private:
    bool* m_deleted;
};

TEST_F(CameraShotsTest, FindingAnIdGivesTheFirstShotAddedWithIt) {
    CCameraShot* first = camera.AddCameraShot(7);
    camera.AddCameraShot(3);
    CCameraShot* second = camera.AddCameraShot(7);
    EXPECT_NE(first, second);
    EXPECT_EQ(camera.FindCameraShot(7), first);
    EXPECT_EQ(camera.FindCameraShot(4), nullptr);
    EXPECT_EQ(camera.GetCameraShotCount(), 3);
    ASSERT_TRUE(camera.RemoveCameraShot(first));
    EXPECT_EQ(camera.FindCameraShot(7), second);
    EXPECT_EQ(camera.GetCameraShotCount(), 2);
}

TEST_F(CameraShotsTest, OnlyTheCamerasOwnShotsAreRemoved) {
    CCameraShot stranger(1);
    camera.AddCameraShot(1);
    EXPECT_FALSE(camera.RemoveCameraShot(&stranger));
    EXPECT_FALSE(camera.RemoveCameraShot(nullptr));
    EXPECT_EQ(camera.GetCameraShotCount(), 1);
}

TEST_F(CameraShotsTest, RemovingTheActiveShotLeavesTheCameraObeyingNone) {
    CCameraShot& shot = Shot(kShotVelocity, kTrackStatic);
    shot.m_velocity = CVector3(10.0f, 0.0f, 0.0f);
    camera.SetCameraShot(&shot, false);
    ASSERT_TRUE(camera.RemoveCameraShot(&shot));
    EXPECT_EQ(camera.GetActiveShot(), nullptr);
    // This is a copy, not the pointer, so the update cannot change both sides of the comparison.
    const CVector3 before = *camera.GetPosition();
    Update(0.5);
    ExpectNear(*camera.GetPosition(), before);
    EXPECT_TRUE(LookAtCalls().empty());
}

TEST_F(CameraShotsTest, SelectingAnIndexOutsideTheShotsChangesNothing) {
    CCameraShot* first = camera.AddCameraShot(1);
    CCameraShot* second = camera.AddCameraShot(2);
    camera.SelectCameraShot(1, false);
    EXPECT_EQ(camera.GetActiveShot(), second);
    // With two shots the valid indexes are 0 and 1, so 2 is the first one past the end.
    for (int32_t index : {-1, 2, 1000}) {
        camera.SelectCameraShot(index, false);
        EXPECT_EQ(camera.GetActiveShot(), second) << index;
    }
    camera.SelectCameraShot(0, true);
    EXPECT_EQ(camera.GetActiveShot(), first);
}

TEST_F(CameraShotsTest, GameRecordsAreDeletedWhenRemovedAndWithTheCamera) {
    bool removed = false;
    bool kept = false;
    {
        TestCamera own;
        // The camera owns the record from here on. The raw pointer only names it and dangles once
        // the shot is removed.
        CCameraShot* shot = own.AppendCameraShot(std::make_unique<GameShot>(5, &removed));
        own.AppendCameraShot(std::make_unique<GameShot>(6, &kept));
        EXPECT_EQ(own.FindCameraShot(5), shot);
        EXPECT_TRUE(own.RemoveCameraShot(shot));
        EXPECT_TRUE(removed);
        EXPECT_FALSE(kept);
    }
    EXPECT_TRUE(kept);
}

}  // namespace
