/*
 * Gives each test its own SDK and scene, fills the scene with static boxes and dynamic balls, and
 * advances it in fixed steps of one Simulate and one FetchResults. The actors belong to the scene
 * and the scene to the SDK, so the destructor releases only the SDK.
 */
#pragma once
// A scene with the game's gravity and helpers that place the actors the tests need.
#include <gtest/gtest.h>

#include "platform/physics/sdk.h"

namespace physicstest {

constexpr float kGravity = -9.81f;

inline physics::Mat34 At(float x, float y, float z) {
    physics::Mat34 pose;
    pose.translation = {x, y, z};
    return pose;
}

class SceneFixture : public ::testing::Test {
protected:
    ~SceneFixture() override { physics::ReleaseSDK(m_sdk); }

    // A floor-like box whose top face is at y = top.
    physics::Actor* StaticBox(float x, float top, float z, physics::MaterialIndex material = 0) {
        physics::ActorDesc desc;
        desc.shapes.push_back(physics::BoxShape({1.0f, 0.5f, 1.0f}));
        desc.shapes.back().material = material;
        // The box is half a unit high each way, so its centre goes that far below the face: top =
        // 0 gives y = -0.5.
        desc.globalPose = At(x, top - 0.5f, z);
        return m_scene->CreateActor(desc);
    }

    physics::Actor* Ball(float x, float y, float z, float radius = 0.5f, physics::MaterialIndex material = 0) {
        physics::ActorDesc desc;
        desc.shapes.push_back(physics::SphereShape(radius));
        desc.shapes.back().material = material;
        desc.globalPose = At(x, y, z);
        // Having a body, even a default one, is what sets the ball apart from StaticBox.
        desc.body = physics::BodyDesc{};
        return m_scene->CreateActor(desc);
    }

    void Run(float seconds) {
        // Only whole steps are taken, so the last may end a little past the time asked for.
        for (float t = 0.0f; t < seconds; t += physics::Scene::kFixedTimeStep) {
            m_scene->Simulate(physics::Scene::kFixedTimeStep);
            m_scene->FetchResults();
        }
    }

    // Must stay declared before m_scene, whose initializer uses it.
    physics::SDK* m_sdk = physics::CreateSDK(physics::kSDKVersion, {});
    physics::Scene* m_scene = m_sdk->CreateScene({{0.0f, kGravity, 0.0f}});
};

}  // namespace physicstest
