#pragma once
// The framework's command-line options, each accepted as -name, -name:value, --name and
// --name=value; names ignore case, and anything else on the command line is ignored.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/device/caps.h"
#include "platform/gfx/backend/backend_choice.h"

namespace framework {

enum class VertexProcessing { Software, Hardware, PureHardware, Mixed };

struct Options {
    std::optional<unsigned> adapter;
    std::optional<bool> windowed;                      // "windowed" / "fullscreen"
    std::optional<gfx::DeviceType> deviceType;         // "forcehal" / "forceref"
    std::optional<VertexProcessing> vertexProcessing;  // "forcepurehwvp", "forcehwvp", "forceswvp"
    std::optional<bool> vsync;                         // "forcevsync:0" or ":1"
    std::optional<gfx::Backend> graphicsBackend;       // "gfxbackend:null" or ":opengl"
    std::optional<int> width;
    std::optional<int> height;
    std::optional<int> startX;
    std::optional<int> startY;
    std::optional<float> constantFrameTime;  // seconds per frame; 0.0333 with no value
    int quitAfterFrame = 0;                  // 0: never
    std::optional<std::string> inputScript;  // a file of events played at their frames
    std::optional<uint32_t> randomSeed;      // the game's random sequence starts from it
    bool noErrorMsgBoxes = false;
    bool noStats = false;
    bool relaunchMce = false;
    bool automation = false;
    bool help = false;  // "help"

    bool operator==(const Options&) const = default;
};

// arguments: the command line without the program name. A value that is missing or does
// not parse leaves its option unset.
Options ParseOptions(const std::vector<std::string>& arguments);

// The seed the command line gave for the game's random sequence; none when it gave none or
// before Init has read the command line.
std::optional<uint32_t> GetRandomSeedOption();
// The command line names an input script: the run is one that must repeat.
bool IsInputScripted();

// One line per option, for --help.
std::string OptionsHelpText();

// When the command line asks for help: prints the options to standard output and returns
// true (the caller then exits with 0).
bool HandleHelpOption(int argc, const char* const* argv);

}  // namespace framework
