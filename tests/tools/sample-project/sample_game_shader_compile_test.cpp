#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <sstream>
#include <string>

#include "tests/support/stopped_children.h"
#include "tests/tools/sample-project/sample_game_run.h"

namespace {

using sampletest::SampleGameRun;
using Clock = std::chrono::steady_clock;

constexpr uint32_t kStartFrames = 60;
// One compiler copy's time limit, and room for a loaded machine.
constexpr std::chrono::seconds kOneLimit{5};
constexpr std::chrono::seconds kSlack{15};

size_t LinesWith(const std::string& log, const std::regex& pattern) {
    std::istringstream lines(log);
    size_t found = 0;
    for (std::string line; std::getline(lines, line);) found += std::regex_search(line, pattern) ? 1 : 0;
    return found;
}

// With every copy of the player that translates a shader stopped as it starts, the start waits
// for the first alone: the effects after it are drawn by the built-in program at once, and the
// log says so once with their count. Each run has a cache of its own, so both translate.
TEST(SampleGameShaderCompile, AStartWithEveryCompilerCopyStoppedWaitsForOneCopyOnly) {
#ifdef ZOVK_SANITIZED
    // The leak checker's tracer is a child of the player too, and stopping it stops the player's end.
    GTEST_SKIP() << "the sanitizers' own children would be stopped with the compiler's";
#endif
    const testsupport::InputScriptWriter start =
        testsupport::InputScriptWriter().Screenshot(kStartFrames - 5, "start.bmp").Quit(kStartFrames);

    const SampleGameRun clean;
    const Clock::time_point cleanStarted = Clock::now();
    const testsupport::ChildResult cleanResult = clean.Play(start);
    const Clock::duration cleanTime = Clock::now() - cleanStarted;
    ASSERT_TRUE(cleanResult.finished && cleanResult.exitCode == 0) << SampleGameRun::Describe(cleanResult);

    const SampleGameRun stopped;
    const Clock::time_point stoppedStarted = Clock::now();
    const testsupport::ChildResult result = stopped.Play(start, {}, {}, testsupport::StopEveryChildOfThisProcess);
    const Clock::duration stoppedTime = Clock::now() - stoppedStarted;
    ASSERT_TRUE(result.finished && result.exited && result.exitCode == 0) << SampleGameRun::Describe(result);

    const std::string log = stopped.SystemLog();
    EXPECT_EQ(LinesWith(log, std::regex("the shader compiler was stopped after 5 seconds")), 1u) << log;
    EXPECT_EQ(LinesWith(log, std::regex("^Video: the shader compiler ran out of time, and [1-9][0-9]* effects "
                                        "loaded after it are drawn by the built-in program untranslated\\.$")),
              1u)
        << log;
    EXPECT_LT(stoppedTime, cleanTime + kOneLimit + kSlack)
        << std::chrono::duration_cast<std::chrono::seconds>(stoppedTime).count() << " s against a clean "
        << std::chrono::duration_cast<std::chrono::seconds>(cleanTime).count() << " s";
    EXPECT_TRUE(stopped.Screenshot("start.bmp").has_value()) << "the start's frames were drawn";
    EXPECT_TRUE(stopped.ErrorLogIsClean()) << stopped.ErrorLog();
}

}  // namespace
