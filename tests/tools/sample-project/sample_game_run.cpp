/*
 * Prepares a private copy of a game folder, starts its player as a child process and turns the
 * files and pixels it leaves into values that tests can check. The play methods differ only in
 * where the input script comes from and whether a launcher stands in front; each builds an
 * argument list and hands it to Run, which fixes the folder, environment and time limit. The log
 * and screenshot readers look in the same game folder, so they have a run to report on only after
 * a play has returned.
 */
#include "tests/tools/sample-project/sample_game_run.h"

#include <cstdlib>
#include <regex>
#include <sstream>
#include <utility>

#include "tests/basics/log_fixture.h"
#include "tools/sample-project/sample_game.h"
#include "tools/sample-project/sample_scores.h"

namespace sampletest {

SampleGameRun::SampleGameRun() {
    std::filesystem::copy(ZOVK_SAMPLE_DIR, m_game.Path(), std::filesystem::copy_options::recursive);
    // What an earlier play of the build's copy left is not this run's.
    const std::string game = sample::kGameName;
    for (const std::string& left : {std::string("SystemLog.txt"), std::string("ErrorLog.txt"), game + ".sav"}) {
        // Removing a file that is not there is no error, so a build folder that was never played
        // works too.
        std::filesystem::remove(m_game.Path() / left);
    }
    // Stays after the removals, so that they cannot delete anything it writes.
    sample::WriteStartingScores(m_game.Path());
}

testsupport::ChildResult SampleGameRun::Play(const testsupport::InputScriptWriter& script,
                                             const std::vector<std::pair<std::string, std::string>>& variables,
                                             const std::vector<std::string>& options,
                                             std::function<bool()> prepare) const {
    // The script goes to the settings folder, which keeps the game folder to the game's files and
    // what the run leaves there.
    std::vector<std::string> command = PlayerCommand(script.WriteToFile(m_settings.Path(), "input.txt").string());
    command.insert(command.end(), options.begin(), options.end());
    return Run(command, variables, std::move(prepare));
}

testsupport::ChildResult SampleGameRun::PlayScript(const std::string& name,
                                                   const std::vector<std::pair<std::string, std::string>>& variables,
                                                   std::function<bool()> prepare) const {
    // This path is relative and reaches the player unchanged, so it relies on Run choosing the
    // game's copy as the folder.
    return Run(PlayerCommand("scripts/" + name), variables, std::move(prepare));
}

testsupport::ChildResult SampleGameRun::PlayThrough(const std::vector<std::string>& launcher,
                                                    const testsupport::InputScriptWriter& script,
                                                    const std::vector<std::string>& options) const {
    return RunThrough(launcher, script.WriteToFile(m_settings.Path(), "input.txt").string(), options);
}

testsupport::ChildResult SampleGameRun::PlayScriptThrough(const std::vector<std::string>& launcher,
                                                          const std::string& name) const {
    return RunThrough(launcher, "scripts/" + name, {});
}

testsupport::ChildResult SampleGameRun::RunThrough(const std::vector<std::string>& launcher,
                                                   const std::string& scriptFile,
                                                   const std::vector<std::string>& options) const {
    // The order matters: a launcher of {"/bin/sh", "-c", text, "sh"} sees the player's path as $1
    // and the caller's options after the player's own, so "$@" is the whole player command.
    std::vector<std::string> command = launcher;
    for (const std::string& argument : PlayerCommand(scriptFile)) command.push_back(argument);
    command.insert(command.end(), options.begin(), options.end());
    return Run(command, {});
}

std::vector<std::string> SampleGameRun::PlayerCommand(const std::string& scriptFile) const {
    return {(m_game.Path() / sample::kGameName).string(), "-noerrormsgboxes", "-randomseed:1729",
            "-inputscript:" + scriptFile};
}

testsupport::ChildResult SampleGameRun::Run(const std::vector<std::string>& command,
                                            const std::vector<std::pair<std::string, std::string>>& variables,
                                            std::function<bool()> prepare) const {
    testsupport::ChildRun run;
    run.prepare = std::move(prepare);
    run.arguments = command;
    run.folder = m_game.Path();
    // A launcher such as xvfb-run sets DISPLAY for its own child later, so clearing it here does
    // not undo that.
    run.unset = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    // These folders last as long as this object: a second play on it meets the settings and cache
    // of the first, while a new object starts without them.
    run.set = {{"XDG_CONFIG_HOME", (m_settings.Path() / "config").string()},
               {"XDG_CONFIG_DIRS", (m_settings.Path() / "machine").string()},
               {"XDG_CACHE_HOME", (m_settings.Path() / "cache").string()},
               {"ZOVK_SHELL_OPEN", "/bin/true"}};
    run.set.insert(run.set.end(), variables.begin(), variables.end());
    run.timeoutSeconds = kRunSeconds;
    return testsupport::RunChild(run);
}

std::vector<std::string> SampleGameRun::FaultLines() const {
    std::vector<std::string> faults;
    std::istringstream log(SystemLog());
    // Matches anywhere in a line and in any case, so "Failed" and "errors" count as well.
    static const std::regex fault("error|fail|unable|cannot|could not|couldn't", std::regex::icase);
    // The sound libraries' complaints about the machine's sound card are not the game's.
    static const std::regex soundLibrary("^(ALSA lib |AL lib: )");
    for (std::string line; std::getline(log, line);) {
        // The exclusion is anchored to the line's start; a line that mentions "ALSA lib " further
        // in is still reported.
        if (std::regex_search(line, fault) && !std::regex_search(line, soundLibrary)) faults.push_back(line);
    }
    return faults;
}

std::string SampleGameRun::TimelessSystemLog() const {
    std::istringstream log(SystemLog());
    static const std::regex timed(std::string(zovk::test::kStampPattern) + "|fps");
    std::string kept;
    for (std::string line; std::getline(log, line);) {
        // Every kept line ends in a newline, even if the log's last one did not, so two results
        // can be compared as whole strings.
        if (!std::regex_search(line, timed)) kept += line + "\n";
    }
    return kept;
}

bool SampleGameRun::ErrorLogIsClean() const {
    const std::string stamp = zovk::test::kStampPattern;
    static const std::regex clean("Game started: " + stamp + "\nGame finished: " + stamp +
                                  "\nNo Errors were reported\\.\n");
    // The whole text has to match, so an empty log, an extra line or a second start gives false.
    return std::regex_match(ErrorLog(), clean);
}

std::optional<testsupport::BmpPicture> SampleGameRun::Screenshot(const std::string& name) const {
    return testsupport::ReadBmp(m_game.Path() / name);
}

std::string SampleGameRun::Describe(const testsupport::ChildResult& result) {
    return "exit " + std::to_string(result.exitCode) + ", signal " + std::to_string(result.signal) + "\nstdout:\n" +
           result.out + "\nstderr:\n" + result.err;
}

double ShareNear(const testsupport::BmpPicture& picture, Box box, uint32_t colour, int tolerance) {
    size_t near = 0, all = 0;
    // The box is clipped to the picture, and only pixels inside both are counted: a box 10 wide
    // and 4 high at the left edge of a picture 6 wide is judged on 24 pixels, not 40.
    for (uint32_t y = box.top; y < box.bottom && y < picture.height; ++y) {
        for (uint32_t x = box.left; x < box.right && x < picture.width; ++x) {
            const uint32_t pixel = picture.At(x, y);
            bool close = true;
            // Shifts 0, 8 and 16 compare the three colour bytes one by one and ignore the top
            // byte. With colour 0x804020 and tolerance 8, pixel 0x884818 is near (8, 8 and -8),
            // but 0x894020 is not, since one byte is off by 9.
            for (int shift = 0; shift < 24; shift += 8) {
                // Both bytes become signed before the subtraction; unsigned, 0x10 - 0x20 would
                // wrap to a huge value.
                const int difference =
                    static_cast<int>((pixel >> shift) & 0xFF) - static_cast<int>((colour >> shift) & 0xFF);
                close = close && std::abs(difference) <= tolerance;
            }
            near += close ? 1 : 0;
            ++all;
        }
    }
    // A box that is empty or wholly outside the picture gives 0.0 instead of dividing by zero.
    return all == 0 ? 0.0 : static_cast<double>(near) / static_cast<double>(all);
}

}  // namespace sampletest
