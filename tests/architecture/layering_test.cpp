/*
 * Uses the include checker in two ways: on the real source tree, which must have no breach, and on
 * tiny trees with one file each, whose answer is known. The second test gives the first its
 * meaning, since a checker that never found anything would pass the first as well.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/architecture/include_rules.h"
#include "tests/support/temp_folder.h"

namespace {

// One line for each breach, so that a single failing run lists them all; no breaches give an empty
// text.
std::string Describe(const std::vector<architecture::IncludeBreach>& breaches) {
    std::string text;
    for (const auto& breach : breaches) text += breach.file + " includes " + breach.included + "\n";
    return text;
}

TEST(Layering, TheSourceTreeIncludesOnlyDownwards) {
    // ZOVK_SOURCE_DIR has to be the folder that directly holds platform/, basics/, engine/ and the
    // rest, because the layer prefixes are matched from there.
    const auto breaches = architecture::FindIncludeBreaches(ZOVK_SOURCE_DIR);
    EXPECT_TRUE(breaches.empty()) << Describe(breaches);
}

TEST(Layering, IncludesAgainstTheDirectionAreFound) {
    struct Case {
        // Written into the temporary tree under this path. The included file is never created: the
        // checker goes by the name alone.
        const char* file;
        const char* included;
        bool breach;
    };
    // Cases come from each kind of rule. mesh.cpp to platform/audio is a breach between
    // neighbours, as 1 < 1 fails. engine/graphics to engine/gui stays in one group but goes from
    // inner rank 0 up to 2. engine_globals_reset.cpp lies directly in engine/, inner rank 9, and
    // so may reach video at 6. basics/data at 6 may use basics at 5, not the reverse. The last
    // case passes because tests/ has no layer. A new layer or a changed rank needs its cases here,
    // best in both directions.
    const Case cases[] = {
        {"basics/asset_folders.cpp", "flow/base_game.h", true},
        {"engine/graphics/sprite.cpp", "game/entities/entity.h", true},
        {"engine/graphics/sprite.cpp", "engine/gui/gui_manager.h", true},
        {"engine/camera/camera.cpp", "engine/models/skinned_model.h", true},
        {"engine/models/skinned_model.cpp", "engine/camera/camera.h", false},
        {"engine/engine_globals_reset.cpp", "engine/video/video_globals.h", false},
        {"game/entities/entity.cpp", "main/main_loop.h", true},
        {"platform/os/file.cpp", "platform/gfx/device/device.h", true},
        {"platform/gfx/mesh/mesh.cpp", "platform/audio/engine.h", true},
        {"platform/gfx/mesh/mesh.cpp", "basics/logging.h", true},
        {"platform/gfx/math/math_quaternion.h", "platform/gfx/mesh/animation_controller_set.h", true},
        {"platform/gfx/resources/null_resources.h", "platform/gfx/device/device.h", true},
        {"platform/gfx/device/device_streams.cpp", "platform/gfx/null/null_device.h", true},
        {"platform/gfx/device/adapter_rules.cpp", "platform/gfx/gl/gl_graphics_system.h", true},
        {"platform/gfx/effect/effect.cpp", "platform/gfx/draw2d/sprite.h", true},
        {"platform/gfx/gl/gl_resources.h", "platform/gfx/null/null_device.h", true},
        {"platform/gfx/null/null_device.cpp", "platform/gfx/backend/backend_choice.h", true},
        {"engine/model_info/tag_point.cpp", "engine/models/skinned_model.h", true},
        {"engine/graphics/texture.cpp", "engine/engine_globals.h", true},
        {"basics/data/data_file.cpp", "engine/graphics/texture.h", true},
        {"basics/logging.cpp", "basics/data/data_file.h", true},
        {"engine/camera/camera.cpp", "engine/graphics/camera_look_at.h", false},
        {"engine/model_info/model_info.cpp", "basics/data/binary_reader.h", false},
        {"platform/gfx/backend/backend_choice.cpp", "platform/gfx/gl/gl_graphics_system.h", false},
        {"platform/gfx/texture/texture_from_file.h", "platform/gfx/device/device.h", false},
        {"platform/gfx/gl/gl_sprite.h", "platform/gfx/draw2d/sprite_batch.h", false},
        {"platform/framework/options.h", "platform/gfx/backend/backend_choice.h", false},
        {"engine/graphics/texture.cpp", "basics/basics_globals.h", false},
        {"basics/data/data_file.cpp", "basics/logging.h", false},
        {"flow/base_game.cpp", "game/definitions/sound_bank.h", false},
        {"game/entities/entity.cpp", "flow/base_game.h", true},
        {"game/entities/entity.cpp", "editor/panes/npc_pane.h", true},
        {"flow/level/new_level_editor.cpp", "editor/panes/npc_pane.h", true},
        {"editor/panes/npc_pane.cpp", "flow/level/new_level_editor.h", false},
        {"editor/panes/npc_pane.cpp", "game/kinds/npc.h", false},
        {"main/startup.cpp", "editor/panes/npc_pane.h", false},
        {"main/main_loop.cpp", "flow/base_game.h", false},
        {"platform/input/keyboard.cpp", "platform/framework/window.h", false},
        {"platform/desktop/file_chooser.cpp", "platform/gfx/device/device.h", true},
        {"engine/gui/open_file_dialog.cpp", "platform/desktop/file_chooser.h", false},
        {"game/entities/entity.cpp", "tests/support/temp_folder.h", false},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so that the files of earlier cases do not add to the count.
        testsupport::TempFolder root;
        // The spaces around '#' and before the quote check that the pattern accepts loose spacing,
        // and the first line that an include in angle brackets is passed over.
        root.Write(c.file, std::string("#include <vector>\n  #  include \"") + c.included + "\"\n");
        const auto breaches = architecture::FindIncludeBreaches(root.Path());
        // The exact count also catches a breach that is reported twice. EXPECT lets the loop go
        // on, so the message has to name the pair.
        EXPECT_EQ(breaches.size(), c.breach ? 1u : 0u) << c.file << " -> " << c.included;
    }
}

}  // namespace
