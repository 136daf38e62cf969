/*
 * Turns command-line arguments into an Options value and prints the list of options. Split breaks
 * an argument into a lower-case name and an optional value; ParseOptions offers a name without a
 * value to ApplyFlag first and passes what remains to ApplyValue. Arguments that are unknown or
 * malformed are passed over without a message. Nothing here touches the framework's shared state,
 * so it can be used before Init.
 */
#include "platform/framework/options.h"

#include <charconv>
#include <cstdio>
#include <string_view>

namespace framework {

namespace {

constexpr float kDefaultConstantFrameTime = 0.0333f;

// A missing value and an empty one differ: "-windowed" has none and is a flag, while "-windowed:"
// has an empty one and is not.
struct Argument {
    std::string name;
    std::optional<std::string> value;
};

// Changes only A to Z, whatever the locale. It is applied to names but not to values, so a file
// name keeps its case.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// "-name:value" or "--name=value"; empty for anything that is not an option.
std::optional<Argument> Split(std::string_view text) {
    char separator = ':';
    // The longer prefix is tested first, because "--" also starts with "-". The prefix decides the
    // separator: "-width:800" and "--width=800" mean the same, but "--width:800" gives the name
    // "width:800" without a value, which matches no option.
    if (text.starts_with("--")) {
        text.remove_prefix(2);
        separator = '=';
    } else if (text.starts_with("-")) {
        text.remove_prefix(1);
    } else {
        return std::nullopt;
    }
    const size_t at = text.find(separator);
    if (at == std::string_view::npos) return Argument{Lower(text), std::nullopt};
    // Only the first separator splits, so the value may contain more of them:
    // "-inputscript:a:b.txt" has the value "a:b.txt".
    return Argument{Lower(text.substr(0, at)), std::string(text.substr(at + 1))};
}

// The whole value has to be a number of type T: "800px" leaves stop short of the end, and a number
// too large for T sets error. For unsigned types a minus sign is refused as well, so "-adapter:-1"
// does not wrap round to a huge number.
template <typename T>
std::optional<T> Number(const std::optional<std::string>& value) {
    if (!value || value->empty()) return std::nullopt;
    T number{};
    const char* end = value->data() + value->size();
    const auto [stop, error] = std::from_chars(value->data(), end, number);
    if (error != std::errc() || stop != end) return std::nullopt;
    return number;
}

// For sizes and counts, where 0 and negative numbers are refused just like text that is no number.
std::optional<int> Positive(const std::optional<std::string>& value) {
    const std::optional<int> number = Number<int>(value);
    if (number && *number > 0) return number;
    return std::nullopt;
}

// Returns false for a name that is not a flag, which tells ParseOptions to try it as an option
// with a value. Flags that set the same field override each other: "-windowed -fullscreen" ends
// with windowed false.
bool ApplyFlag(Options& options, const std::string& name) {
    if (name == "windowed") {
        options.windowed = true;
    } else if (name == "fullscreen") {
        options.windowed = false;
    } else if (name == "forcehal") {
        options.deviceType = gfx::DeviceType::Hal;
    } else if (name == "forceref") {
        options.deviceType = gfx::DeviceType::Ref;
    } else if (name == "forcepurehwvp") {
        options.vertexProcessing = VertexProcessing::PureHardware;
    } else if (name == "forcehwvp") {
        options.vertexProcessing = VertexProcessing::Hardware;
    } else if (name == "forceswvp") {
        options.vertexProcessing = VertexProcessing::Software;
    } else if (name == "noerrormsgboxes") {
        options.noErrorMsgBoxes = true;
    } else if (name == "nostats") {
        options.noStats = true;
    } else if (name == "relaunchmce") {
        options.relaunchMce = true;
    } else if (name == "automation") {
        options.automation = true;
    } else if (name == "help") {
        options.help = true;
    } else {
        return false;
    }
    return true;
}

// For most options a bad value leaves the field as it was, not at its default: "-width:800
// -width:abc" keeps 800. The field stays unset if no good value came before.
void ApplyValue(Options& options, const Argument& argument) {
    const std::string& name = argument.name;
    const std::optional<std::string>& value = argument.value;
    if (name == "adapter") {
        if (const auto number = Number<unsigned>(value)) options.adapter = number;
    } else if (name == "forcevsync") {
        // Only 0 and 1 count. Any other number leaves the choice unset or as an earlier argument
        // made it.
        if (const auto number = Number<int>(value); number && (*number == 0 || *number == 1)) {
            options.vsync = *number == 1;
        }
    } else if (name == "gfxbackend") {
        // Unlike its neighbours, this stores whatever BackendFromName returns, so a later name
        // replaces the result of an earlier one even if it is not recognised.
        if (value) options.graphicsBackend = gfx::BackendFromName(*value);
    } else if (name == "width") {
        if (const auto number = Positive(value)) options.width = number;
    } else if (name == "height") {
        if (const auto number = Positive(value)) options.height = number;
    } else if (name == "startx") {
        if (const auto number = Number<int>(value)) options.startX = number;
    } else if (name == "starty") {
        if (const auto number = Number<int>(value)) options.startY = number;
    } else if (name == "constantframetime") {
        // The bare name takes the default. An empty value, as in "-constantframetime:", is not the
        // same: it fails to parse and changes nothing.
        if (!value) {
            options.constantFrameTime = kDefaultConstantFrameTime;
        } else if (const auto seconds = Number<float>(value); seconds && *seconds > 0.0f) {
            // Zero and negative times are refused, since a fixed step has to move the clock
            // forward.
            options.constantFrameTime = seconds;
        }
    } else if (name == "quitafterframe") {
        if (const auto number = Positive(value)) options.quitAfterFrame = *number;
    } else if (name == "inputscript") {
        if (value && !value->empty()) options.inputScript = *value;
    } else if (name == "randomseed") {
        if (const auto number = Number<uint32_t>(value)) options.randomSeed = number;
    }
}

}  // namespace

// Works through the arguments in order on top of the default options, so the last valid setting of
// an option wins.
Options ParseOptions(const std::vector<std::string>& arguments) {
    Options options;
    for (const std::string& text : arguments) {
        const std::optional<Argument> argument = Split(text);
        if (!argument) continue;
        // A flag given a value is not that flag.
        if (!argument->value && ApplyFlag(options, argument->name)) continue;
        // Reached by flags written with a value too; "-windowed:1" matches no name there and has
        // no effect.
        ApplyValue(options, *argument);
    }
    return options;
}

// Written by hand, so a name added to ApplyFlag or ApplyValue needs its line here as well.
std::string OptionsHelpText() {
    return "Options, as -name, -name:value, --name or --name=value:\n"
           "  adapter:N            use adapter N\n"
           "  windowed             start in a window\n"
           "  fullscreen           start full screen\n"
           "  forcehal             use the hardware device\n"
           "  forceref             use the reference rasteriser\n"
           "  forcepurehwvp        pure hardware vertex processing\n"
           "  forcehwvp            hardware vertex processing\n"
           "  forceswvp            software vertex processing\n"
           "  forcevsync:0|1       do not wait (0) or wait (1) for the vertical retrace\n"
           "  gfxbackend:NAME      draw with opengl (the player's choice) or null (nothing drawn)\n"
           "  width:N              back-buffer width\n"
           "  height:N             back-buffer height\n"
           "  startx:N             window position, left\n"
           "  starty:N             window position, top\n"
           "  constantframetime:S  every frame lasts S seconds (0.0333 without a value)\n"
           "  quitafterframe:N     close after N frames\n"
           "  inputscript:FILE     play the key, mouse and quit events of FILE at their frames\n"
           "  randomseed:N         start the game's random sequence from N, for runs that repeat\n"
           "  noerrormsgboxes      messages go to standard error, never to a box\n"
           "  nostats              no frame or device statistics\n"
           "  relaunchmce          accepted, no effect here\n"
           "  automation           accepted, no effect here\n"
           "  help                 this list\n";
}

// Parses its own copy of argv instead of the stored arguments, so it does not depend on
// SetCommandLine. True means the help was printed, and the caller can then end the program.
bool HandleHelpOption(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    if (!ParseOptions(arguments).help) return false;
    std::fputs(OptionsHelpText().c_str(), stdout);
    // Pushes the text out at once instead of leaving it in the stream's buffer.
    std::fflush(stdout);
    return true;
}

}  // namespace framework
