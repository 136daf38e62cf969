/*
 * Finds includes that go against the layers by reading source files as text. FindIncludeBreaches
 * walks the tree, CheckFile takes each file's include lines, LayerOf looks up both ends in kLayers
 * and Allowed compares them. A path that matches no prefix is left out on either side, so files
 * under tests/ are neither checked nor barred. No preprocessor runs, so an include in an inactive
 * #if branch counts as well.
 */
#include "tests/architecture/include_rules.h"

#include <fstream>
#include <optional>
#include <regex>
#include <string_view>

namespace architecture {
namespace {

struct Layer {
    std::string_view prefix;  // the folder, with its '/'
    std::string_view group;   // folders of one group are one library and may name each other
    // Compared between groups only, lower being deeper. Groups of equal rank, such as
    // platform/audio and platform/video at 1, may not include each other either way.
    int rank;
    // Where a library ranks its folders too, a folder's rank within it: it names its own
    // folder and lower ones only. -1 for a folder whose group does not rank them.
    int innerRank = -1;
};

// Longer prefixes first, so that "basics/data/" and "engine/gui/" are found before their floors.
constexpr Layer kLayers[] = {
    {"platform/os/", "platform/os", 0},
    {"platform/gfx/math/", "platform/gfx", 1, 0},
    {"platform/gfx/resources/", "platform/gfx", 1, 1},
    {"platform/gfx/device/", "platform/gfx", 1, 2},
    {"platform/gfx/texture/", "platform/gfx", 1, 3},
    {"platform/gfx/mesh/", "platform/gfx", 1, 4},
    {"platform/gfx/effect/", "platform/gfx", 1, 5},
    {"platform/gfx/draw2d/", "platform/gfx", 1, 6},
    {"platform/gfx/gl/", "platform/gfx", 1, 7},
    {"platform/gfx/null/", "platform/gfx", 1, 7},
    {"platform/gfx/backend/", "platform/gfx", 1, 8},
    {"platform/gfx/", "platform/gfx", 1},
    {"platform/audio/", "platform/audio", 1},
    {"platform/physics/", "platform/physics", 1},
    {"platform/sensor/", "platform/sensor", 1},
    {"platform/video/", "platform/video", 1},
    {"platform/desktop/", "platform/desktop", 1},
    {"platform/framework/", "platform/framework", 2},
    {"platform/input/", "platform/input", 3},
    {"main/", "entry", 30},
    {"basics/data/", "data", 6},
    {"basics/", "basics", 5},
    {"engine/graphics/", "engine_core", 8, 0},
    {"engine/model_info/", "engine_core", 8, 1},
    {"engine/gui/", "engine_core", 8, 2},
    {"engine/settings/", "engine", 10, 0},
    {"engine/physics/", "engine", 10, 1},
    {"engine/camera/", "engine", 10, 2},
    {"engine/render/", "engine", 10, 3},
    {"engine/input/", "engine", 10, 4},
    {"engine/audio/", "engine", 10, 5},
    {"engine/video/", "engine", 10, 6},
    {"engine/models/", "engine", 10, 7},
    {"engine/toolkit_links/", "engine", 10, 8},
    {"engine/", "engine", 10, 9},
    {"game/", "game", 20},
    {"flow/", "flow", 21},
    {"editor/kit/", "editor", 22, 0},
    {"editor/choosers/", "editor", 22, 1},
    {"editor/panes/", "editor", 22, 2},
    {"editor/pages/", "editor", 22, 3},
    {"editor/", "editor", 22, 4},
};

// The first matching prefix wins. The '/' that ends each prefix keeps "game/" from taking in a
// folder such as "gameplay/".
std::optional<Layer> LayerOf(std::string_view path) {
    for (const Layer& layer : kLayers) {
        if (path.starts_with(layer.prefix)) return layer;
    }
    return std::nullopt;
}

bool Allowed(const Layer& from, const Layer& to) {
    if (from.group != to.group) return to.rank < from.rank;
    // A folder's own files must pass before the strict comparison below, which would refuse equal
    // ranks. A file directly in platform/gfx/ has inner rank -1 and so is free both ways within
    // its group, while one directly in engine/ has 9: it may include the engine folders, but they
    // may not include it.
    if (from.prefix == to.prefix || from.innerRank < 0 || to.innerRank < 0) return true;
    return to.innerRank < from.innerRank;
}

bool IsSource(const std::filesystem::path& path) {
    const std::string extension = path.extension().string();
    return extension == ".cpp" || extension == ".h";
}

void CheckFile(const std::filesystem::path& root, const std::filesystem::path& file,
               std::vector<IncludeBreach>& breaches) {
    // Relative to the root and with '/' on every platform, since that is how the prefixes are
    // written.
    const std::string relative = file.lexically_relative(root).generic_string();
    const std::optional<Layer> from = LayerOf(relative);
    if (!from) return;
    // Static, so the pattern is compiled once and not for each file. Group 1 is the path between
    // the quotes; includes in angle brackets do not match.
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::ifstream in(file);
    std::string line;
    std::smatch match;
    while (std::getline(in, line)) {
        if (!std::regex_search(line, match, include)) continue;
        const std::string included = match[1];
        // Looked up as written, not resolved against the including file's folder, so a bare
        // "sibling.h" has no layer and passes.
        const std::optional<Layer> to = LayerOf(included);
        if (to && !Allowed(*from, *to)) breaches.push_back({relative, included});
    }
}

}  // namespace

std::vector<IncludeBreach> FindIncludeBreaches(const std::filesystem::path& root) {
    std::vector<IncludeBreach> breaches;
    // The order of the walk is unspecified, so callers must not rely on the order of the breaches.
    // A root that does not exist throws.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file() && IsSource(entry.path())) CheckFile(root, entry.path(), breaches);
    }
    return breaches;
}

}  // namespace architecture
