/*
 * Checks the channel gains and the Doppler factor that the spatializer works out for one emitter
 * and one listener. A test places an emitter with At, passes it to Calculate with the fixture's
 * listener, and reads the returned settings. Changes to the listener last until the end of a test,
 * so later steps build on earlier ones.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/engine.h"
#include "platform/audio/spatializer.h"

namespace {

class Spatializer : public ::testing::Test {
protected:
    void SetUp() override { spatializer.Initialise(audio::kSpeakerFrontLeft | audio::kSpeakerFrontRight, 343.5f); }

    audio::DspSettings Calculate(const audio::Emitter& emitter) {
        audio::DspSettings settings;
        spatializer.Calculate(listener, emitter, settings);
        return settings;
    }

    static audio::Emitter At(float x, float y, float z) {
        audio::Emitter emitter;
        emitter.position = {x, y, z};
        emitter.curveDistanceScaler = 10.0f;
        return emitter;
    }

    // The gains are combined as the root of their squares, so the level stays the same wherever
    // the sound is panned.
    static float Level(const audio::DspSettings& s) { return std::hypot(s.matrix[0], s.matrix[1]); }

    audio::Spatializer spatializer;
    audio::Listener listener;
};

TEST_F(Spatializer, KeepsTheLevelUpToTheCurveDistanceAndThenDividesByTheDistance) {
    const struct {
        float distance;
        // With a curve distance of 10 the level is 10 divided by the distance, held at 1 when
        // nearer: 20 gives 0.5 and 40 gives 0.25.
        float level;
    } cases[] = {{0.5f, 1.0f}, {10.0f, 1.0f}, {20.0f, 0.5f}, {40.0f, 0.25f}};
    for (const auto& c : cases) {
        const audio::DspSettings settings = Calculate(At(0.0f, 0.0f, c.distance));
        ASSERT_EQ(settings.matrix.size(), 2u);
        EXPECT_NEAR(Level(settings), c.level, 1e-5) << c.distance;
    }
}

TEST_F(Spatializer, PutsASoundOnItsSideUnlessItIsWithinTheInnerRadius) {
    // Five units lie inside the curve distance of 10, so distance takes nothing off and the gains
    // show the panning alone.
    audio::Emitter right = At(5.0f, 0.0f, 0.0f);
    audio::DspSettings settings = Calculate(right);
    EXPECT_NEAR(settings.matrix[0], 0.0f, 1e-6);
    EXPECT_NEAR(settings.matrix[1], 1.0f, 1e-6);
    settings = Calculate(At(-5.0f, 0.0f, 0.0f));
    EXPECT_NEAR(settings.matrix[0], 1.0f, 1e-6);
    EXPECT_NEAR(settings.matrix[1], 0.0f, 1e-6);
    // Straight ahead both sides get the same.
    settings = Calculate(At(0.0f, 0.0f, 5.0f));
    EXPECT_NEAR(settings.matrix[0], settings.matrix[1], 1e-6);

    // Almost at the listener inside a wide inner radius, the side hardly matters.
    right.position = {1.0f, 0.0f, 0.0f};
    // The emitter is 1 unit away in a radius of 100, so the two gains may differ by about 5
    // percent at most.
    right.innerRadius = 100.0f;
    settings = Calculate(right);
    EXPECT_NEAR(settings.matrix[0] / settings.matrix[1], 1.0f, 0.05f);
    // A listener turned round hears the sides the other way.
    listener.front = {0.0f, 0.0f, -1.0f};
    settings = Calculate(At(5.0f, 0.0f, 0.0f));
    EXPECT_GT(settings.matrix[0], settings.matrix[1]);
}

TEST_F(Spatializer, RaisesThePitchOfWhatApproachesAndLowersItForWhatMovesAway) {
    audio::Emitter emitter = At(0.0f, 0.0f, 10.0f);
    EXPECT_FLOAT_EQ(Calculate(emitter).dopplerFactor, 1.0f);
    // A tenth of the speed of sound towards the listener gives 343.5 / 309.15, about 1.11. Moving
    // away gives about 0.91, and a listener approaching at that speed gives exactly 1.1.
    emitter.velocity = {0.0f, 0.0f, -34.35f};
    EXPECT_NEAR(Calculate(emitter).dopplerFactor, 343.5f / (343.5f - 34.35f), 1e-4);
    emitter.velocity = {0.0f, 0.0f, 34.35f};
    EXPECT_NEAR(Calculate(emitter).dopplerFactor, 343.5f / (343.5f + 34.35f), 1e-4);
    emitter.velocity = {};
    listener.velocity = {0.0f, 0.0f, 34.35f};
    EXPECT_NEAR(Calculate(emitter).dopplerFactor, (343.5f + 34.35f) / 343.5f, 1e-4);
    // Moving across the line between them changes nothing.
    listener.velocity = {5.0f, 0.0f, 0.0f};
    EXPECT_FLOAT_EQ(Calculate(emitter).dopplerFactor, 1.0f);
    // At the speed of sound the factor stays finite.
    emitter.velocity = {0.0f, 0.0f, -1000.0f};
    listener.velocity = {};
    EXPECT_TRUE(std::isfinite(Calculate(emitter).dopplerFactor));
}

}  // namespace
