#pragma once
// One headless play of the sample game that the build wrote: a copy of the game in a folder of
// its own (so that its logs, high scores and screenshots stay there), the player run under the
// game's name with an input script, and what the run left behind.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/bmp_reader.h"
#include "tests/support/child_process.h"
#include "tests/support/input_script_writer.h"
#include "tests/support/temp_folder.h"

namespace sampletest {

// The software renderer draws a frame in tens of milliseconds, and a sanitizer build several times
// that; a run is bounded well above that, also for a whole game over played while every other
// suite runs beside it.
constexpr int kRunSeconds = 720;

class SampleGameRun {
public:
    SampleGameRun();

    // Plays the script to its quit with the one random seed of every run, with the variables
    // and the player's options given set too; the result says how the player ended. prepare runs
    // as PlayScript's does.
    testsupport::ChildResult Play(const testsupport::InputScriptWriter& script,
                                  const std::vector<std::pair<std::string, std::string>>& variables = {},
                                  const std::vector<std::string>& options = {},
                                  std::function<bool()> prepare = {}) const;
    // Plays one of the scripts the game comes with (its "scripts" folder), as a player would;
    // prepare runs in the player's process before it starts (see ChildRun::prepare).
    testsupport::ChildResult PlayScript(const std::string& name,
                                        const std::vector<std::pair<std::string, std::string>>& variables = {},
                                        std::function<bool()> prepare = {}) const;
    // Plays it as a command of the launcher, which is given the player's command line after its
    // own arguments, with the player's options given too.
    testsupport::ChildResult PlayThrough(const std::vector<std::string>& launcher,
                                         const testsupport::InputScriptWriter& script,
                                         const std::vector<std::string>& options) const;
    // One of the game's own scripts, played as a command of the launcher.
    testsupport::ChildResult PlayScriptThrough(const std::vector<std::string>& launcher, const std::string& name) const;

    std::string SystemLog() const { return m_game.Read("SystemLog.txt"); }
    std::string ErrorLog() const { return m_game.Read("ErrorLog.txt"); }
    // The system log's lines that report a fault of the game's.
    std::vector<std::string> FaultLines() const;
    // The system log without the lines that hold a clock time or a rate, which differ between runs.
    std::string TimelessSystemLog() const;
    // Whether the error log says the game started, finished and reported nothing.
    bool ErrorLogIsClean() const;

    std::optional<testsupport::BmpPicture> Screenshot(const std::string& name) const;
    const testsupport::TempFolder& Game() const { return m_game; }

    static std::string Describe(const testsupport::ChildResult& result);

private:
    std::vector<std::string> PlayerCommand(const std::string& scriptFile) const;
    testsupport::ChildResult RunThrough(const std::vector<std::string>& launcher, const std::string& scriptFile,
                                        const std::vector<std::string>& options) const;
    testsupport::ChildResult Run(const std::vector<std::string>& command,
                                 const std::vector<std::pair<std::string, std::string>>& variables,
                                 std::function<bool()> prepare = {}) const;

    testsupport::TempFolder m_game;
    testsupport::TempFolder m_settings;
};

// The share of a picture's pixels in a box that lie within tolerance of a colour (0xRRGGBB).
struct Box {
    uint32_t left, top, right, bottom;  // right and bottom excluded
};
double ShareNear(const testsupport::BmpPicture& picture, Box box, uint32_t colour, int tolerance);

}  // namespace sampletest
