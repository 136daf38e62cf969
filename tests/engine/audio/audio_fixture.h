#pragma once
// An audio manager of its own on an output that mixes only when the test says so, made the
// game's manager for the test, with project, data and program folders in a fresh
// temporary folder and the logs there too.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "basics/asset_folders.h"
#include "engine/audio/audio_globals.h"
#include "engine/audio/audio_manager.h"
#include "engine/camera/camera_globals.h"
#include "tests/basics/log_fixture.h"
#include "tests/support/wave_writer.h"

namespace zovk::test {

class AudioFixture : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        m_project = folder.Wide(u"project");
        m_data = folder.Wide(u"data");
        m_program = folder.Wide(u"program");
        SetAssetFolders(m_project.c_str(), m_data.c_str(), m_program.c_str());
        manager = std::make_unique<CAudioManager>();
        g_pAudioManager = manager.get();
        ASSERT_TRUE(manager->Initialise(audio::Output::Manual));
    }
    void TearDown() override {
        manager.reset();
        LogFixture::TearDown();
    }

    // Writes "<place>/audio/<name>"; place is "project", "data" or "program".
    void WriteSound(const std::string& place, const std::string& name, std::span<const uint8_t> bytes) const {
        folder.Write(place + "/audio/" + name, std::string(bytes.begin(), bytes.end()));
    }

    // A loaded source of a mono tone in the project folder.
    CSoundSource* LoadTone(const std::u16string& name = u"tone.wav", size_t frames = 4410, bool streamed = false) {
        const std::vector<int16_t> tone = testsupport::SineTone(441.0, 44100, frames, 1, 0.5);
        WriteSound("project", os::Utf16ToUtf8(name), testsupport::Pcm16Wave(1, 44100, tone));
        CSoundSource* source = manager->AllocateSoundSource();
        EXPECT_NE(source, nullptr);
        if (source != nullptr) {
            EXPECT_TRUE(source->LoadWav(name.c_str(), streamed));
        }
        return source;
    }

    // The next frames of output, stereo floats interleaved.
    std::vector<float> Render(uint32_t frames) {
        std::vector<float> out(static_cast<size_t>(frames) * 2);
        EXPECT_EQ(manager->GetEngine()->Render(out.data(), frames), os::S_OK);
        return out;
    }

    // Frames of 10 ms each: the output mixed, then the manager's update.
    std::vector<float> PlayFrames(int count) {
        std::vector<float> all;
        for (int i = 0; i < count; ++i) {
            const std::vector<float> out = Render(441);
            all.insert(all.end(), out.begin(), out.end());
            manager->Update(10);
        }
        return all;
    }

    static float Peak(std::span<const float> out) {
        float peak = 0.0f;
        for (float sample : out) peak = std::max(peak, std::fabs(sample));
        return peak;
    }

    std::unique_ptr<CAudioManager> manager;

private:
    std::u16string m_project;
    std::u16string m_data;
    std::u16string m_program;
};

}  // namespace zovk::test
