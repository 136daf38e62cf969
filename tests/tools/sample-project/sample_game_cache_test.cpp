#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"
#include "tests/tools/sample-project/sample_game_run.h"
#include "tools/sample-project/sample_game.h"

namespace {

using sampletest::SampleGameRun;

constexpr const char* kUnshare = "/usr/bin/unshare";
constexpr uint32_t kMenuFrame = 140;
constexpr uint32_t kStartFrame = 150;
constexpr uint32_t kPlayFrame = 240;

// The run's cache folder ($XDG_CACHE_HOME) on a small file system that is full, mounted in a
// namespace of the run's own, so that nothing of it outlives the run. The driver's cache is in
// use there as on a user's machine, even where the test's own environment turns it off.
std::vector<std::string> OnAFullCacheFolder() {
    return {kUnshare, "-Urm", "/bin/sh", "-c",
            "unset MESA_SHADER_CACHE_DISABLE MESA_SHADER_CACHE_DIR\n"
            "mkdir -p \"$XDG_CACHE_HOME\" && mount -t tmpfs -o size=1m tmpfs \"$XDG_CACHE_HOME\" || exit 97\n"
            "head -c 2097152 /dev/zero > \"$XDG_CACHE_HOME/fill\" 2>/dev/null\n"
            "exec \"$@\"",
            "sh"};
}

// The run's cache folder on an empty file system of 8 MiB of its own, which a program beside the
// player fills to the last byte the given seconds after the start.
std::vector<std::string> OnACacheFolderFilledAfter(const std::string& seconds) {
    return {kUnshare, "-Urm", "/bin/sh", "-c",
            "unset MESA_SHADER_CACHE_DISABLE MESA_SHADER_CACHE_DIR\n"
            "mkdir -p \"$XDG_CACHE_HOME\" && mount -t tmpfs -o size=8m tmpfs \"$XDG_CACHE_HOME\" || exit 97\n"
            "(sleep \"$0\"; cat /dev/zero > \"$XDG_CACHE_HOME/fill\") < /dev/null > /dev/null 2>&1 &\n"
            "exec \"$@\"",
            seconds};
}

// Whether this machine lets a process mount a file system of its own.
bool CanMountPrivately() {
    testsupport::TempFolder folder;
    testsupport::ChildRun probe;
    probe.arguments = {kUnshare, "-Urm", "/bin/sh", "-c", "mount -t tmpfs -o size=1m tmpfs \"$0\"",
                       folder.Path().string()};
    probe.folder = folder.Path();
    const testsupport::ChildResult result = testsupport::RunChild(probe);
    return result.finished && result.exited && result.exitCode == 0;
}

testsupport::InputScriptWriter PlayTheFirstLevel() {
    return testsupport::InputScriptWriter()
        .Screenshot(kMenuFrame, "menu.bmp")
        .KeyDown(kStartFrame, "Space")
        .KeyUp(kStartFrame + 2, "Space")
        .Screenshot(kPlayFrame, "play.bmp")
        .Quit(kPlayFrame + 5);
}

// The graphics driver would end the player writing its own shader cache there; with that cache
// off the game plays as it does anywhere else, and our own cache does without its files, which it
// says once.
TEST(SampleGameCache, AFullCacheFolderTurnsTheDriversCacheOffAndTheGamePlaysAsEverywhere) {
    if (!CanMountPrivately()) GTEST_SKIP() << "no private mounts on this machine";
    SampleGameRun full;
    const testsupport::ChildResult result = full.PlayThrough(OnAFullCacheFolder(), PlayTheFirstLevel(), {});
    ASSERT_TRUE(result.finished && result.exited && result.exitCode == 0) << SampleGameRun::Describe(result);
    const std::string said = "Video: the graphics driver's shader cache is off for this run: its folder ";
    const std::string unkept = "Video: the shader cache cannot keep ";
    const std::vector<std::string> faults = full.FaultLines();
    ASSERT_EQ(faults.size(), 2u) << full.SystemLog();
    EXPECT_EQ(faults[0].rfind(said, 0), 0u) << faults[0];
    EXPECT_NE(faults[0].find("/mesa_shader_cache cannot hold its index (No space left on device)."), std::string::npos)
        << faults[0];
    EXPECT_EQ(faults[1].rfind(unkept, 0), 0u) << faults[1];
    EXPECT_NE(faults[1].find(".fxgl (No space left on device)"), std::string::npos) << faults[1];
    EXPECT_TRUE(full.ErrorLogIsClean()) << full.ErrorLog();

    SampleGameRun roomy;
    const testsupport::ChildResult usual = roomy.Play(PlayTheFirstLevel());
    ASSERT_TRUE(usual.finished && usual.exitCode == 0) << SampleGameRun::Describe(usual);
    EXPECT_EQ(roomy.SystemLog().find(said), std::string::npos) << "a folder with room keeps the driver's cache";
    std::string log = full.TimelessSystemLog();
    for (const std::string& line : {said, unkept}) {
        const size_t at = log.find(line);
        log.erase(at, log.find('\n', at) + 1 - at);
    }
    EXPECT_EQ(log, roomy.TimelessSystemLog());
    for (const char* frame : {"menu.bmp", "play.bmp"}) {
        const auto one = full.Screenshot(frame);
        const auto two = roomy.Screenshot(frame);
        ASSERT_TRUE(one && two) << frame;
        EXPECT_TRUE(one->pixels == two->pixels) << frame;
    }
}

// The driver writes its shader cache through a mapping all through the game: a disk that fills at
// any moment of it ends no run. Each run plays to the game over and its table; the one filled as
// it starts finds our own cache full too, which its log says once (on a quick machine our cache
// has written all it writes within half a second), and may find the driver's index not held.
TEST(SampleGameCache, ACacheDiskThatFillsDuringTheGameEndsNoRun) {
    if (!CanMountPrivately()) GTEST_SKIP() << "no private mounts on this machine";
#ifdef ZOVK_SANITIZED
    // Five whole games at once outrun a run's bound there; the release build plays them.
    GTEST_SKIP() << "five sanitized games at once take longer than a run may";
#endif
    const std::vector<std::string> fills = {"0", "0.5", "1", "1.5", "2"};
    std::vector<SampleGameRun> runs(fills.size());
    std::vector<std::future<testsupport::ChildResult>> played;
    for (size_t i = 0; i < fills.size(); ++i) {
        played.push_back(std::async(std::launch::async, [&, i] {
            return runs[i].PlayScriptThrough(OnACacheFolderFilledAfter(fills[i]), "high-score.txt");
        }));
    }
    const std::string said = "Video: the shader cache cannot keep ";
    const std::string driverOff = "Video: the graphics driver's shader cache is off for this run: ";
    for (size_t i = 0; i < fills.size(); ++i) {
        SCOPED_TRACE("filled after " + fills[i] + " s");
        const testsupport::ChildResult result = played[i].get();
        const SampleGameRun& run = runs[i];
        ASSERT_TRUE(result.finished && result.exited && result.exitCode == 0) << SampleGameRun::Describe(result);
        EXPECT_NE(run.SystemLog().find("\nLog completed: "), std::string::npos) << run.SystemLog();
        EXPECT_TRUE(run.ErrorLogIsClean()) << run.ErrorLog();
        EXPECT_TRUE(run.Screenshot("table.bmp").has_value()) << "the game over's table was not reached";
        const std::u16string ace = u"ACE";
        EXPECT_NE(run.Game().Read(std::string(sample::kGameName) + ".hst")
                      .find(std::string(reinterpret_cast<const char*>(ace.data()), ace.size() * 2)),
                  std::string::npos)
            << "the scores are lost";
        size_t full = 0;
        for (const std::string& line : run.FaultLines()) {
            // A disk full before the driver's index is held turns the driver's cache off.
            const bool ours = line.rfind(said, 0) == 0;
            EXPECT_TRUE(ours || line.rfind(driverOff, 0) == 0) << line;
            EXPECT_NE(line.find("(No space left on device)"), std::string::npos) << line;
            if (ours) ++full;
        }
        EXPECT_LE(full, 1u) << run.SystemLog();
        if (i == 0) {
            EXPECT_EQ(full, 1u) << run.SystemLog();
        }
    }
}

}  // namespace
