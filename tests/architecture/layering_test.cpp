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
        {"Halvorn/Hvn/hvngfx/sprite.cpp", "game/entities/entity.h", true},
        {"game/entities/entity.cpp", "app/entry/main_loop.h", true},
        {"platform/os/file.cpp", "platform/gfx/device/device.h", true},
        {"platform/gfx/mesh/mesh.cpp", "platform/audio/engine.h", true},
        {"platform/gfx/mesh/mesh.cpp", "app/core/logging.h", true},
        {"platform/gfx/math/math_quaternion.h", "platform/gfx/mesh/animation_controller_set.h", true},
        {"platform/gfx/resources/null_resources.h", "platform/gfx/device/device.h", true},
        {"platform/gfx/device/device_streams.cpp", "platform/gfx/null/null_device.h", true},
        {"platform/gfx/device/adapter_rules.cpp", "platform/gfx/gl/gl_graphics_system.h", true},
        {"platform/gfx/effect/effect.cpp", "platform/gfx/draw2d/sprite.h", true},
        {"platform/gfx/gl/gl_resources.h", "platform/gfx/null/null_device.h", true},
        {"platform/gfx/null/null_device.cpp", "platform/gfx/backend/backend_choice.h", true},
        {"Halvorn/Hvn/ModelInfo/tag_point.cpp", "app/skinned_model.h", true},
        {"Halvorn/Hvn/hvngfx/texture.cpp", "app/app_globals.h", true},
        {"app/data/data_file.cpp", "Halvorn/Hvn/hvngfx/texture.h", true},
        {"app/core/logging.cpp", "app/data/data_file.h", true},
        {"app/camera.cpp", "Halvorn/Hvn/hvngfx/camera_look_at.h", false},
        {"Halvorn/Hvn/ModelInfo/model_info.cpp", "app/data/binary_reader.h", false},
        {"platform/gfx/backend/backend_choice.cpp", "platform/gfx/gl/gl_graphics_system.h", false},
        {"platform/gfx/texture/texture_from_file.h", "platform/gfx/device/device.h", false},
        {"platform/gfx/gl/gl_sprite.h", "platform/gfx/draw2d/sprite_batch.h", false},
        {"platform/framework/options.h", "platform/gfx/backend/backend_choice.h", false},
        {"Halvorn/Hvn/hvngfx/texture.cpp", "app/core/core_globals.h", false},
        {"app/data/data_file.cpp", "app/core/logging.h", false},
        {"flow/base_game.cpp", "game/definitions/sound_bank.h", false},
        {"game/entities/entity.cpp", "flow/base_game.h", true},
        {"game/entities/entity.cpp", "editor/panes/npc_pane.h", true},
        {"flow/new_level_editor.cpp", "editor/panes/npc_pane.h", true},
        {"editor/panes/npc_pane.cpp", "flow/new_level_editor.h", false},
        {"editor/panes/npc_pane.cpp", "game/kinds/npc.h", false},
        {"app/entry/startup.cpp", "editor/panes/npc_pane.h", false},
        {"app/entry/main_loop.cpp", "flow/base_game.h", false},
        {"platform/input/keyboard.cpp", "platform/framework/window.h", false},
        {"platform/desktop/file_chooser.cpp", "platform/gfx/device/device.h", true},
        {"Halvorn/Hvn/zuzezeraruri/open_file_dialog.cpp", "platform/desktop/file_chooser.h", false},
        {"game/entities/entity.cpp", "tests/support/temp_folder.h", false},
    };
    for (const Case& c : cases) {
        testsupport::TempFolder root;
        root.Write(c.file, std::string("#include <vector>\n  #  include \"") + c.included + "\"\n");
        const auto breaches = architecture::FindIncludeBreaches(root.Path());
        EXPECT_EQ(breaches.size(), c.breach ? 1u : 0u) << c.file << " -> " << c.included;
    }
}

}  // namespace
