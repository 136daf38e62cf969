/*
 * Checks that a scene keeps the gravity it was created with, and that FetchResults answers true
 * once for simulated work and false when there is none to collect. Each test creates its scene
 * from the fixture's SDK, whose release in the destructor also frees a scene the test left alive.
 */
#include <gtest/gtest.h>

#include "platform/physics/sdk.h"

namespace {

class PhysicsScene : public ::testing::Test {
protected:
    ~PhysicsScene() override { physics::ReleaseSDK(m_sdk); }

    physics::SDK* m_sdk = physics::CreateSDK(physics::kSDKVersion, {65536, 256, 2048, 0, 0x80000000u, 128, 0xFFFFFFFFu});
};

TEST_F(PhysicsScene, TakesTheGravityOfItsDescriptor) {
    ASSERT_NE(m_sdk, nullptr);
    physics::Scene* scene = m_sdk->CreateScene({{1.5f, -9.81f, 0.25f}});
    ASSERT_NE(scene, nullptr);
    const physics::Vec3 gravity = scene->Gravity();
    EXPECT_FLOAT_EQ(gravity.x, 1.5f);
    EXPECT_FLOAT_EQ(gravity.y, -9.81f);
    EXPECT_FLOAT_EQ(gravity.z, 0.25f);
    m_sdk->ReleaseScene(scene);
    EXPECT_EQ(m_sdk->SceneCount(), 0u);
}

TEST_F(PhysicsScene, ResultsAreFetchedOnceAfterEachSimulation) {
    ASSERT_NE(m_sdk, nullptr);
    physics::Scene* scene = m_sdk->CreateScene({{0.0f, -9.81f, 0.0f}});
    ASSERT_NE(scene, nullptr);
    // Nothing has been simulated yet, so there is nothing to fetch.
    EXPECT_FALSE(scene->FetchResults());
    scene->Simulate(1.0f / 60.0f);
    EXPECT_TRUE(scene->FetchResults());
    EXPECT_FALSE(scene->FetchResults());
    // Longer than the runtime's 8 steps of 1/60 s, and nothing at all: both still complete.
    scene->Simulate(1.0f);
    // Follows the long step without a fetch between them; the one fetch below must still succeed.
    scene->Simulate(0.0f);
    EXPECT_TRUE(scene->FetchResults());
}

}  // namespace
