#pragma once
// A sound bank of the test's own on the test's audio manager, the game's clock under the
// test's control, the message boxes captured and the random source seeded at will.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/definitions/sound_bank.h"
#include "game/game_globals.h"
#include "platform/framework/device_creation.h"
#include "platform/framework/init.h"
#include "platform/framework/render_step.h"
#include "platform/framework/timing.h"
#include "platform/os/crt_random.h"
#include "platform/os/message_box.h"
#include "tests/engine/audio/audio_fixture.h"
#include "tests/platform/framework/framework_fixture.h"
#include "tests/support/sound_bank_writer.h"

namespace zovk::test {

// The seed after which the random source's next draw is the value (0 to 32767).
inline uint32_t SeedForDraw(int value) {
    constexpr uint32_t kMultiplier = 214013u;
    constexpr uint32_t kIncrement = 2531011u;
    // Newton's steps towards the multiplier's inverse modulo 2^32.
    uint32_t inverse = kMultiplier;
    for (int i = 0; i < 5; ++i) inverse *= 2u - kMultiplier * inverse;
    // The state after the draw has the value in its high half; step back one state.
    return ((static_cast<uint32_t>(value) << 16) - kIncrement) * inverse;
}

struct ShownBox {
    std::u16string caption;
    std::u16string text;
};

class SoundFixture : public AudioFixture {
protected:
    SoundFixture() : m_driver("SDL_VIDEODRIVER", "offscreen") {}

    void SetUp() override {
        AudioFixture::SetUp();
        os::SeedRandom(1);
        ASSERT_EQ(framework::CreateDevice(0, true, 64, 64, {}, {}), os::S_OK);
        os::SetMessageBoxSink([this](std::u16string_view caption, std::u16string_view text, os::MessageBoxIcon) {
            boxes.push_back(ShownBox{std::u16string(caption), std::u16string(text)});
        });
        g_pSoundBank = &bank;
    }
    void TearDown() override {
        bank.Clear();
        os::SetMessageBoxSink({});
        framework::Shutdown();
        AudioFixture::TearDown();
        ResetGameGlobals();
    }

    // Moves the game's clock on to the time, in seconds.
    static void ClockTo(double seconds) {
        framework::SetConstantFrameTime(true, static_cast<float>(seconds - framework::GetTime()));
        framework::Render3DEnvironment();
        ASSERT_DOUBLE_EQ(framework::GetTime(), seconds);
    }

    // Writes the bank file and loads it.
    bool LoadBank(const testsupport::BinaryWriter& file) {
        folder.Write("bank.zvs", std::string(file.Data().begin(), file.Data().end()));
        return bank.Load(folder.Wide(u"bank.zvs"));
    }

    // Short mono tones in the project's audio folder, one per name.
    void WriteTones(const std::vector<std::string>& names) const {
        const std::vector<int16_t> tone = testsupport::SineTone(441.0, 44100, 4410, 1, 0.5);
        for (const std::string& name : names) WriteSound("project", name, testsupport::Pcm16Wave(1, 44100, tone));
    }

    CSoundBank bank;
    std::vector<ShownBox> boxes;

private:
    ScopedEnvironment m_driver;
};

}  // namespace zovk::test
