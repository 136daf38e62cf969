// The sound libraries' messages reach the layer's sink and never standard error: a device that
// cannot open makes ALSA and OpenAL Soft complain, in a child process that starts OpenAL afresh.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/audio/audio_log.h"
#include "platform/audio/engine.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_as_child.h"

namespace {

// Set in the child, to the log file the user named for OpenAL or to "none".
constexpr char kChildOwnLog[] = "ZOVK_AUDIO_LOG_CHILD";
constexpr char kMissingDevice[] = "zovk-missing-pcm";

std::string g_heard;

void Hear(const char* text) { g_heard += text; }

TEST(AudioLog, ALSAsAndOpenALsComplaintsGoToTheSinkOrToTheUsersOwnLogFile) {
    if (const char* ownLog = std::getenv(kChildOwnLog)) {
        audio::SetLogSink(Hear);
        std::unique_ptr<audio::Engine> engine;
        // Without its device the engine mixes into nothing, as on a machine without a sound card.
        ASSERT_EQ(audio::Engine::Create(audio::Output::Device, engine), os::S_OK);
        EXPECT_NE(g_heard.find(std::string("ALSA lib pcm.c:")), std::string::npos) << g_heard;
        EXPECT_NE(g_heard.find(std::string("Unknown PCM ") + kMissingDevice + "\n"), std::string::npos) << g_heard;
        const std::string openAl = std::string("AL lib: (EE) ALCplaybackAlsa_open: Could not open playback device '") +
                                   kMissingDevice + "'";
        EXPECT_EQ(g_heard.find(openAl) != std::string::npos, std::string(ownLog) == "none") << g_heard;
        return;
    }
    testsupport::TempFolder folder;
    folder.Write("openal.conf", std::string("[alsa]\ndevice=") + kMissingDevice + "\n");
    const std::string ownLog = (folder.Path() / "own.log").string();
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> extra;
    } cases[] = {{"the sink", {{kChildOwnLog, "none"}}},
                 {"the user's file", {{kChildOwnLog, ownLog}, {"ALSOFT_LOGFILE", ownLog}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<std::string, std::string>> environment = {
            {"ALSOFT_DRIVERS", "alsa"}, {"ALSOFT_CONF", (folder.Path() / "openal.conf").string()}};
        environment.insert(environment.end(), c.extra.begin(), c.extra.end());
        const testsupport::ChildResult result = testsupport::RunThisTestAsChild(folder, environment);
        ASSERT_TRUE(result.finished && result.exited) << result.err;
        EXPECT_EQ(result.exitCode, 0) << result.out;
        EXPECT_NE(result.out.find("[  PASSED  ] 1 test."), std::string::npos) << result.out;
        EXPECT_EQ(result.err, "");
    }
    EXPECT_NE(folder.Read("own.log").find(std::string("Could not open playback device '") + kMissingDevice + "'"),
              std::string::npos);
}

}  // namespace
