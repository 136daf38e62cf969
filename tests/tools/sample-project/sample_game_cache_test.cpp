#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"
#include "tests/tools/sample-project/sample_game_run.h"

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
// off the game plays as it does anywhere else, and our own cache does without its files.
TEST(SampleGameCache, AFullCacheFolderTurnsTheDriversCacheOffAndTheGamePlaysAsEverywhere) {
    if (!CanMountPrivately()) GTEST_SKIP() << "no private mounts on this machine";
    SampleGameRun full;
    const testsupport::ChildResult result = full.PlayThrough(OnAFullCacheFolder(), PlayTheFirstLevel(), {});
    ASSERT_TRUE(result.finished && result.exited && result.exitCode == 0) << SampleGameRun::Describe(result);
    const std::string said = "Video: the graphics driver's shader cache is off for this run: its folder ";
    const std::vector<std::string> faults = full.FaultLines();
    ASSERT_EQ(faults.size(), 1u) << full.SystemLog();
    EXPECT_EQ(faults[0].rfind(said, 0), 0u) << faults[0];
    EXPECT_NE(faults[0].find("/mesa_shader_cache cannot hold its index (No space left on device)."), std::string::npos)
        << faults[0];
    EXPECT_TRUE(full.ErrorLogIsClean()) << full.ErrorLog();

    SampleGameRun roomy;
    const testsupport::ChildResult usual = roomy.Play(PlayTheFirstLevel());
    ASSERT_TRUE(usual.finished && usual.exitCode == 0) << SampleGameRun::Describe(usual);
    EXPECT_EQ(roomy.SystemLog().find(said), std::string::npos) << "a folder with room keeps the driver's cache";
    std::string log = full.TimelessSystemLog();
    log.erase(log.find(said), log.find('\n', log.find(said)) + 1 - log.find(said));
    EXPECT_EQ(log, roomy.TimelessSystemLog());
    for (const char* frame : {"menu.bmp", "play.bmp"}) {
        const auto one = full.Screenshot(frame);
        const auto two = roomy.Screenshot(frame);
        ASSERT_TRUE(one && two) << frame;
        EXPECT_TRUE(one->pixels == two->pixels) << frame;
    }
}

}  // namespace
