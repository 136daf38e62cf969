// The sample game's window on a real X display: where it stands and how large it is, read back
// from the X server itself once the game shows its first frames.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/sample-project/sample_game_run.h"

namespace {

using sampletest::SampleGameRun;

// Plays the player command given after it in the background until its first screenshot is
// saved, then prints the display's size and the player's window as xdotool sees them. The
// system's D-Bus library, which SDL starts on an X display, keeps a block for the process's life,
// which a sanitizer build would report as the player's leak.
constexpr const char* kReadWindow = R"sh(
printf 'leak:libdbus-1.so\n' > x11-leaks.supp
export LSAN_OPTIONS="suppressions=$PWD/x11-leaks.supp"
"$@" 1>&2 &
player=$!
tries=0
while [ ! -f shown.bmp ] && [ $tries -lt 3000 ] && kill -0 $player 2>/dev/null; do
  sleep 0.1
  tries=$((tries + 1))
done
echo "DISPLAY_SIZE=$(xdotool getdisplaygeometry | tr ' ' x)"
xdotool getwindowgeometry --shell "$(xdotool search --pid $player | head -n 1)"
wait $player
)sh";

// The program's file in the first folder of the search path that holds it; empty where none does.
std::string OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::filesystem::path file = std::filesystem::path(folder) / program;
        if (std::filesystem::exists(file)) return file.string();
    }
    return {};
}

// The NAME=value lines the script printed.
std::map<std::string, std::string> Values(const std::string& out) {
    std::map<std::string, std::string> values;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        const size_t equals = line.find('=');
        if (equals != std::string::npos) values[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return values;
}

struct Placement {
    const char* screen;
    std::vector<std::string> options;
    int x, y, width, height;
};

// With no window manager the window has no frame: its client area is the whole of it.
TEST(SampleGameWindow, LiesOnTheScreenCentredOrWhereAskedAndNoLargerThanTheScreen) {
    const std::string xvfbRun = OnPath("xvfb-run");
    if (xvfbRun.empty() || OnPath("Xvfb").empty() || OnPath("xdotool").empty()) GTEST_SKIP() << "no Xvfb or xdotool here";
    const std::vector<Placement> placements{
        {"1280x1024", {}, 0, 0, 1280, 1024},
        {"1920x1080", {}, 0, 0, 1920, 1080},
        {"1280x1024", {"-width:1024", "-height:768"}, 128, 128, 1024, 768},
        {"1920x1080", {"-width:1024", "-height:768"}, 448, 156, 1024, 768},
        {"1280x1024", {"-width:2000", "-height:1500"}, 0, 0, 1280, 1024},
        {"1280x1024", {"-width:640", "-height:480", "-startx:40", "-starty:30"}, 40, 30, 640, 480},
    };
    for (const Placement& placement : placements) {
        std::string asked = placement.screen;
        for (const std::string& option : placement.options) asked += " " + option;
        SCOPED_TRACE(asked);
        const SampleGameRun run;
        const testsupport::ChildResult result = run.PlayThrough(
            {xvfbRun, "-a", "-s", std::string("-screen 0 ") + placement.screen + "x24", "/bin/sh", "-c", kReadWindow,
             "sh"},
            testsupport::InputScriptWriter().Screenshot(30, "shown.bmp").Quit(60), placement.options);
        ASSERT_TRUE(result.finished && result.exited && result.exitCode == 0) << SampleGameRun::Describe(result);
        std::map<std::string, std::string> values = Values(result.out);
        EXPECT_EQ(values["DISPLAY_SIZE"], placement.screen) << result.out;
        EXPECT_EQ(values["X"], std::to_string(placement.x)) << result.out;
        EXPECT_EQ(values["Y"], std::to_string(placement.y)) << result.out;
        EXPECT_EQ(values["WIDTH"], std::to_string(placement.width)) << result.out;
        EXPECT_EQ(values["HEIGHT"], std::to_string(placement.height)) << result.out;
    }
}

}  // namespace
