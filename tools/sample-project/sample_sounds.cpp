#include "tools/sample-project/sample_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

#include "tests/engine/ogg_fixture.h"
#include "tests/support/wave_writer.h"
#include "tools/sample-project/output_file.h"

namespace sample {

namespace {

constexpr uint32_t kRate = 22050;

// A mono sound of seconds, each sample made by the voice from its time.
std::vector<int16_t> Synthesise(double seconds, const std::function<double(double)>& voice) {
    const size_t frames = static_cast<size_t>(seconds * kRate);
    std::vector<int16_t> samples(frames);
    for (size_t i = 0; i < frames; ++i) {
        const double value = std::clamp(voice(static_cast<double>(i) / kRate), -1.0, 1.0);
        samples[i] = static_cast<int16_t>(std::lround(value * 32000.0));
    }
    return samples;
}

double Sine(double frequency, double time) { return std::sin(2.0 * std::numbers::pi * frequency * time); }

// A pseudo-random value in [-1, 1] for each sample, the same on every build.
double Noise(double time) {
    uint32_t x = static_cast<uint32_t>(time * kRate) * 2654435761u;
    x ^= x >> 15;
    x *= 2246822519u;
    x ^= x >> 13;
    return static_cast<double>(x) / 2147483648.0 - 1.0;
}

// A falling blip.
std::vector<int16_t> Shot() {
    return Synthesise(0.15, [](double t) { return 0.6 * Sine(1400.0 - 6000.0 * t, t) * (1.0 - t / 0.15); });
}

// Noise dying away under a low rumble.
std::vector<int16_t> Explosion() {
    return Synthesise(0.8, [](double t) {
        const double fade = std::exp(-5.0 * t);
        return fade * (0.7 * Noise(t) + 0.3 * Sine(60.0, t));
    });
}

// Two rising notes.
std::vector<int16_t> Pickup() {
    return Synthesise(0.3, [](double t) { return 0.5 * Sine(t < 0.12 ? 660.0 : 990.0, t); });
}

// Four bars of a bass line under an arpeggio, which loops.
std::vector<int16_t> Music() {
    static constexpr double kBass[] = {110.0, 110.0, 87.31, 98.0};
    static constexpr double kSteps[] = {1.0, 1.25, 1.5, 2.0};
    return Synthesise(8.0, [](double t) {
        const int bar = static_cast<int>(t / 2.0) % 4;
        const int step = static_cast<int>(t * 8.0) % 4;
        const double note = std::fmod(t, 0.125) / 0.125;
        const double bass = 0.35 * Sine(kBass[bar], t);
        const double lead = 0.25 * Sine(kBass[bar] * 4.0 * kSteps[step], t) * (1.0 - note);
        return bass + lead;
    });
}

}  // namespace

void WriteSounds(const std::filesystem::path& folder) {
    const std::filesystem::path audio = folder / "audio";
    std::filesystem::create_directories(audio);
    WriteOutputFile(audio / "shot.wav", testsupport::Pcm16Wave(1, kRate, Shot()));
    WriteOutputFile(audio / "explosion.wav", testsupport::Pcm16Wave(1, kRate, Explosion()));
    WriteOutputFile(audio / "pickup.ogg", zovk::test::EncodeOggVorbis(Pickup(), 1, kRate));
    WriteOutputFile(audio / "music.ogg", zovk::test::EncodeOggVorbis(Music(), 1, kRate));
}

}  // namespace sample
