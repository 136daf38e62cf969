#include <gtest/gtest.h>

#include <string>

#include "tests/architecture/include_rules.h"
#include "tests/support/temp_folder.h"

namespace {

std::string Describe(const std::vector<architecture::IncludeBreach>& breaches) {
    std::string text;
    for (const auto& breach : breaches) text += breach.file + " includes " + breach.included + "\n";
    return text;
}

TEST(Layering, TheSourceTreeIncludesOnlyDownwards) {
    const auto breaches = architecture::FindIncludeBreaches(ZOVK_SOURCE_DIR);
    EXPECT_TRUE(breaches.empty()) << Describe(breaches);
}

TEST(Layering, IncludesAgainstTheDirectionAreFound) {
    struct Case {
        const char* file;
        const char* included;
        bool breach;
    };
    const Case cases[] = {
        {"app/core/asset_folders.cpp", "flow/base_game.h", true},
        {"Halvorn/Hvn/hvngfx/sprite.cpp", "game/entity.h", true},
        {"game/entity.cpp", "app/entry/main_loop.h", true},
        {"platform/os/file.cpp", "platform/gfx/device/device.h", true},
        {"platform/gfx/mesh/mesh.cpp", "platform/audio/engine.h", true},
        {"platform/gfx/mesh/mesh.cpp", "app/core/logging.h", true},
        {"Halvorn/Hvn/ModelInfo/tag_point.cpp", "app/skinned_model.h", true},
        {"Halvorn/Hvn/hvngfx/texture.cpp", "app/app_globals.h", true},
        {"app/data/data_file.cpp", "Halvorn/Hvn/hvngfx/texture.h", true},
        {"app/core/logging.cpp", "app/data/data_file.h", true},
        {"app/camera.cpp", "Halvorn/Hvn/hvngfx/camera_look_at.h", false},
        {"Halvorn/Hvn/ModelInfo/model_info.cpp", "app/data/binary_reader.h", false},
        {"Halvorn/Hvn/hvngfx/texture.cpp", "app/core/core_globals.h", false},
        {"app/data/data_file.cpp", "app/core/logging.h", false},
        {"flow/base_game.cpp", "game/sound_bank.h", false},
        {"editor/pane.cpp", "flow/base_game.h", false},
        {"app/entry/main_loop.cpp", "flow/base_game.h", false},
        {"platform/input/keyboard.cpp", "platform/framework/window.h", false},
        {"game/entity.cpp", "tests/support/temp_folder.h", false},
    };
    for (const Case& c : cases) {
        testsupport::TempFolder root;
        root.Write(c.file, std::string("#include <vector>\n  #  include \"") + c.included + "\"\n");
        const auto breaches = architecture::FindIncludeBreaches(root.Path());
        EXPECT_EQ(breaches.size(), c.breach ? 1u : 0u) << c.file << " -> " << c.included;
    }
}

}  // namespace
