/*
 * Checks the camera shake by comparing a shaken camera with a steady one on an equal shot, and
 * checks ShakeRotation on its own. An update takes three random numbers from the shared generator,
 * so the tests reseed it to know in advance which draws a camera will get.
 */
#include "engine/camera/camera_view.h"
#include "platform/gfx/math/math_vector_transform.h"
#include "tests/engine/camera/camera_fixture.h"

namespace {

using namespace zovk::test;

class CameraShakeTest : public CameraTest {
protected:
    // A camera on a static shot, the same for every camera of a test.
    static void Place(TestCamera& own, CCameraShot*& shot) {
        // The caller's pointer is replaced at each call and ends up at the shot of the camera
        // placed last.
        shot = own.AddCameraShot(1);
        shot->m_position = CVector3(0.0f, 5.0f, -20.0f);
        shot->SetAngles(CVector3(0.4f, 0.1f, 0.0f));
        own.SetCameraShot(shot, false);
    }
};

TEST_F(CameraShakeTest, AShakeTurnsTheViewByItsDrawsScaledByTheTimeLeft) {
    TestCamera steady;
    TestCamera shaken;
    CCameraShot* shot = nullptr;
    Place(steady, shot);
    Place(shaken, shot);
    shaken.StartShake(0.8f, 2.0f, false);
    os::SeedRandom(42);
    // Separate statements fix the order of the draws, which matters because each number drives a
    // different axis.
    const int r1 = os::Random();
    const int r2 = os::Random();
    const int r3 = os::Random();
    os::SeedRandom(42);
    steady.Update(0.5, &up, false);
    // The steady camera's update has used up three numbers as well, so the seed is needed again.
    os::SeedRandom(42);
    shaken.Update(0.5, &up, false);
    // The time counts down before it is used: 2.0 - 0.5 leaves 1.5 seconds.
    const gfx::Matrix shake = ShakeRotation(0.8f, 1.5f, r1, r2, r3);
    ExpectNear(shaken.GetViewMatrix(), gfx::MatrixMultiply(steady.GetViewMatrix(), shake));
    ExpectNear(LookAtCalls().back().up, gfx::Vec3TransformNormal({0.0f, 1.0f, 0.0f}, shake));
}

TEST_F(CameraShakeTest, TheShakeIsGoneOnceItsTimeIsUsedUpOrItIsStopped) {
    TestCamera steady;
    CCameraShot* shot = nullptr;
    Place(steady, shot);
    steady.Update(0.5, &up, false);
    for (bool stop : {false, true}) {
        TestCamera shaken;
        Place(shaken, shot);
        // A 0.4 second shake runs out within the 0.5 second step, while the 10 second one can end
        // only through StopShake.
        shaken.StartShake(5.0f, stop ? 10.0f : 0.4f, true);
        if (stop) shaken.StopShake();
        shaken.Update(0.5, &up, false);
        ExpectNear(shaken.GetViewMatrix(), steady.GetViewMatrix());
    }
}

TEST_F(CameraShakeTest, EveryUpdateDrawsThreeNumbersShakingOrNot) {
    CCameraShot* shot = nullptr;
    Place(camera, shot);
    os::SeedRandom(9);
    for (int draw = 0; draw < 3; ++draw) os::Random();
    const int fourth = os::Random();
    os::SeedRandom(9);
    Update(0.1);
    // Drawing the same amount without a shake keeps the random sequence independent of whether the
    // camera shakes.
    EXPECT_EQ(os::Random(), fourth);
}

TEST(ShakeRotation, OffsetsGrowWithTheDrawAndFadeWithTheTime) {
    ExpectNear(ShakeRotation(3.0f, 0.0f, 0, 32767, 100), gfx::MatrixIdentity());
    ExpectNear(ShakeRotation(0.0f, 2.0f, 0, 32767, 100), gfx::MatrixIdentity());
    // The highest draw gives half of severity x time: yaw from r3, half that as pitch
    // from r2, roll from r1; the lowest draw the same turned the other way.
    ExpectNear(ShakeRotation(0.4f, 0.5f, 32767, 32767, 32767), gfx::MatrixRotationYawPitchRoll(0.1f, 0.05f, 0.1f));
    // Severity x time is 0.4 x 0.5 = 0.2, so yaw and roll reach 0.1 and pitch 0.05.
    ExpectNear(ShakeRotation(0.4f, 0.5f, 0, 32767, 0), gfx::MatrixRotationYawPitchRoll(-0.1f, 0.05f, -0.1f));
}

}  // namespace
