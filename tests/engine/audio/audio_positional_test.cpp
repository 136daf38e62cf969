/*
 * Checks where sounds are heard from, using the levels and positions that come out of a manually
 * mixed manager. Each test publishes a camera through the global pointers, runs the manager's
 * update so that the listener takes it over, and then reads the listener, a voice's position or
 * the left and right peaks of rendered output. Output advances through Render and the listener
 * through Update, so a test has to call both where both matter.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_manager.h"
#include "engine/camera/camera_globals.h"
#include "tests/engine/audio/audio_fixture.h"

namespace {

class AudioPositional : public zovk::test::AudioFixture {
protected:
    // Peaks of the left and right channels once the levels have settled.
    std::pair<float, float> Sides() {
        Render(1000);
        const std::vector<float> out = Render(2000);
        float left = 0.0f;
        float right = 0.0f;
        for (size_t i = 0; i < out.size(); i += 2) {
            left = std::max(left, std::fabs(out[i]));
            right = std::max(right, std::fabs(out[i + 1]));
        }
        return {left, right};
    }
};

TEST_F(AudioPositional, TheListenerFollowsThePublishedCameraAndKeepsItsPlaceWithoutOne) {
    manager->Update(10);
    EXPECT_EQ(manager->GetListener().GetPosition().x, 0.0f);
    const CVector3 camera{5.0f, -3.0f, 0.5f};
    const CVector3 direction{0.0f, 0.0f, 1.0f};
    g_pCameraPosition = &camera;
    g_pCameraDirection = &direction;
    manager->Update(10);
    EXPECT_EQ(manager->GetListener().GetPosition().y, -3.0f);
    // The listener goes from x 0 to 5 in one 10 ms update and its velocity reads 5, so this is the
    // distance moved per update, not per second.
    EXPECT_EQ(manager->GetListener().Get().velocity.x, 5.0f);
    g_pCameraPosition = nullptr;
    manager->Update(10);
    EXPECT_EQ(manager->GetListener().GetPosition().x, 5.0f);
    EXPECT_EQ(manager->GetListener().Get().velocity.x, 0.0f);
}

TEST_F(AudioPositional, ABoundedVoiceStandsWhereItsBoundsComeNearestTheListener) {
    CSoundSource* tone = LoadTone();
    tone->bounded = true;
    tone->boundsMin = CVector3{-1.0f, 0.0f, 0.0f};
    tone->boundsMax = CVector3{1.0f, 1.0f, 1.0f};
    const int32_t handle = manager->PlaySound(tone, kPlayLooping, 0.5f, 0);
    manager->StartVoice(handle);
    const CVector3 camera{5.0f, -3.0f, 0.5f};
    g_pCameraPosition = &camera;
    manager->Update(10);
    manager->Update(10);
    const CVector3& position = manager->FindVoice(handle)->position;
    // Each axis is clamped on its own: the listener's x of 5 is cut to the maximum 1, its y of -3
    // is raised to the minimum 0, and its z of 0.5 already lies inside.
    EXPECT_EQ(position.x, 1.0f);
    EXPECT_EQ(position.y, 0.0f);
    EXPECT_EQ(position.z, 0.5f);

    // A play without 3D processing takes no bounds.
    const int32_t flat = manager->PlaySound(tone, kPlayLooping | kPlayNotPositional, 0.5f, 0);
    EXPECT_FALSE(manager->FindVoice(flat)->bounded);
}

TEST_F(AudioPositional, SoundsJustLeftOfTheListenerUnlessItsInnerRadiusTakesThatIn) {
    CSoundSource* tone = LoadTone();
    const CVector3 direction{0.0f, 0.0f, 1.0f};
    g_pCameraDirection = &direction;
    manager->Update(10);
    // It must loop: the two calls to Sides render 6000 frames, more than the tone's 4410.
    const int32_t handle = manager->PlaySound(tone, kPlayLooping, 0.5f, 0);
    manager->StartVoice(handle);
    // The source's own inner radius of 1 does not reach the emitter 1.002 to the left.
    auto [left, right] = Sides();
    EXPECT_GT(left, 4.0f * right);
    manager->SetVoiceRange(handle, 100.0f, 1000.0f);
    manager->Update(10);
    std::tie(left, right) = Sides();
    EXPECT_NEAR(left / right, 1.0f, 0.1f);

    // Without 3D processing it plays from straight ahead.
    manager->StopAllVoices();
    const int32_t flat = manager->PlaySound(tone, kPlayLooping | kPlayNotPositional, 0.5f, 0);
    manager->StartVoice(flat);
    manager->Update(10);
    std::tie(left, right) = Sides();
    EXPECT_NEAR(left / right, 1.0f, 0.01f);
}

}  // namespace
