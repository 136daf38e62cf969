#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/ogg_stream.h"
#include "tests/app/log_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/input_script_writer.h"
#include "tests/support/temp_folder.h"
#include "tools/sample-project/sample_game.h"

namespace {

using zovk::test::kStampPattern;

// The sample game as the build wrote it, copied into a folder of its own so that the run's logs
// and settings stay there, and played headless under its own name.
class SampleGamePlay : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy(ZOVK_SAMPLE_DIR, game.Path(), std::filesystem::copy_options::recursive);
        // Logs of an earlier play of the build's copy are not this run's.
        for (const char* log : {"SystemLog.txt", "ErrorLog.txt"}) std::filesystem::remove(game.Path() / log);
    }

    testsupport::ChildResult Play(const testsupport::InputScriptWriter& script) const {
        testsupport::ChildRun run;
        run.arguments = {(game.Path() / sample::kGameName).string(), "-noerrormsgboxes",
                         "-inputscript:" + script.WriteToFile(settings.Path(), "input.txt").string()};
        run.folder = game.Path();
        run.unset = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
        run.set = {{"XDG_CONFIG_HOME", (settings.Path() / "config").string()},
                   {"XDG_CONFIG_DIRS", (settings.Path() / "machine").string()},
                   {"XDG_CACHE_HOME", (settings.Path() / "cache").string()},
                   {"ZOVK_SHELL_OPEN", "/bin/true"}};
        return testsupport::RunChild(run);
    }

    // The system log's lines that report a fault.
    std::vector<std::string> FaultLines() const {
        std::vector<std::string> faults;
        std::istringstream log(game.Read("SystemLog.txt"));
        static const std::regex fault("error|fail|unable|cannot|could not", std::regex::icase);
        for (std::string line; std::getline(log, line);) {
            if (std::regex_search(line, fault)) faults.push_back(line);
        }
        return faults;
    }

    static std::string Describe(const testsupport::ChildResult& result) {
        return "exit " + std::to_string(result.exitCode) + ", signal " + std::to_string(result.signal) + "\nstdout:\n" +
               result.out + "\nstderr:\n" + result.err;
    }

    testsupport::TempFolder game;
    testsupport::TempFolder settings;
};

TEST_F(SampleGamePlay, AScriptedQuitEndsTheGameCleanlyWithNothingInTheLogs) {
    const testsupport::ChildResult result = Play(testsupport::InputScriptWriter().Quit(90));
    ASSERT_TRUE(result.finished) << "the scripted quit did not end the game\n" << Describe(result);
    ASSERT_TRUE(result.exited) << Describe(result);
    EXPECT_EQ(result.exitCode, 0) << Describe(result);

    const std::string log = game.Read("SystemLog.txt");
    EXPECT_NE(log.find("FrameRender: Processing frame 20.\n"), std::string::npos) << log;
    EXPECT_TRUE(std::regex_search(log, std::regex(std::string("\nLog completed: ") + kStampPattern + "\n$"))) << log;
    EXPECT_EQ(FaultLines(), std::vector<std::string>{}) << log;

    const std::regex errorLog(std::string("Game started: ") + kStampPattern + "\nGame finished: " + kStampPattern +
                              "\nNo Errors were reported\\.\n");
    EXPECT_TRUE(std::regex_match(game.Read("ErrorLog.txt"), errorLog)) << game.Read("ErrorLog.txt");
}

// The music streams through the engine's decoder as it plays, so a file the encoder got wrong
// would only be heard, not logged.
TEST_F(SampleGamePlay, TheOggVorbisSoundsDecodeWholeInTheEngine) {
    struct Sound {
        const char16_t* file;
        size_t samples;
    };
    for (const Sound& sound : {Sound{u"audio\\music.ogg", 8 * 22050}, Sound{u"audio\\pickup.ogg", 22050 * 3 / 10}}) {
        SCOPED_TRACE(std::string(sound.file, sound.file + std::char_traits<char16_t>::length(sound.file)));
        COggStream stream;
        ASSERT_EQ(stream.Open(game.Wide(sound.file)), COggStream::OpenResult::Opened);
        EXPECT_EQ(stream.Channels(), 1);
        EXPECT_EQ(stream.Rate(), 22050u);
        std::vector<uint8_t> buffer(4096);
        size_t decoded = 0;
        for (size_t got; (got = stream.Read(buffer.data(), buffer.size())) != 0;) decoded += got;
        EXPECT_EQ(decoded, sound.samples * 2);
    }
}

}  // namespace
