/*
 * Times two ways of reading the same generated project: through the game's readers and through
 * plain system calls. ProjectLoad prepares the process-wide state the readers rely on once, and
 * LoadOnce then builds, fills and discards a fresh set of objects on each call. RawRead keeps only
 * a buffer between calls. Both refer to the project without owning it, so it must outlive them.
 */
#include "bench/project_load.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "basics/logging.h"
#include "engine/camera/camera.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/model_info/model_info_globals.h"
#include "engine/model_info/model_info_manager.h"
#include "flow/flow_globals.h"
#include "flow/level/new_level_editor.h"
#include "game/definitions/entity_library.h"
#include "game/definitions/game_definitions.h"
#include "game/definitions/particle_def_manager.h"
#include "game/definitions/sound_bank.h"
#include "game/entities/entity_kinds.h"
#include "game/game_globals.h"
#include "game/systems/system_kinds.h"
#include "game/systems/system_manager.h"
#include "platform/framework/device_creation.h"
#include "platform/framework/init.h"
#include "platform/os/debugger_output.h"
#include "platform/os/message_box.h"

namespace bench {

ProjectLoad::ProjectLoad(const GeneratedProject& project) : m_project(project) {
    // Empty sinks swallow debug output and message boxes, so neither reaches the screen during a
    // timed load.
    os::SetDebuggerOutputSink([](std::string_view) {});
    os::SetMessageBoxSink([](std::u16string_view, std::u16string_view, os::MessageBoxIcon) {});
    g_pBaseGame = &m_game;
    m_game.SetProgramFolder(project.Folder().Wide(u"program").c_str());
    m_game.SetProjectFolder(project.Folder().Wide(u"project").c_str());
    m_game.SetProjectName(u"game");
    SetLogFolder(project.Folder().Wide());
    // Has to come before the device is made; the final 0 keeps a driver already chosen in the
    // environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    framework::CreateDevice(0, true, 64, 64, {}, {});
    m_textures = std::make_unique<CTextureManager>();
    g_pTextureManager = m_textures.get();
}

// Textures go before the framework they were made under, and the sinks are reset last so that
// anything reported during shutdown is still swallowed.
ProjectLoad::~ProjectLoad() {
    ResetFlowGlobals();
    m_textures.reset();
    framework::Shutdown();
    os::SetDebuggerOutputSink({});
    os::SetMessageBoxSink({});
}

int64_t ProjectLoad::LoadOnce() const {
    CGameDefinitions definitions(GameEntityKinds());
    definitions.Load(m_project.File("zvd").u16string());
    CEntityLibrary library;
    library.Load(m_project.File("zve").u16string());
    CParticleDefManager particles;
    particles.Load(m_project.File("zvt").u16string());
    CSoundBank bank;
    bank.Load(m_project.File("zvs").u16string());

    CSystemManager systems(GameSystemKinds());
    CModelInfoManager modelInfo;
    CCamera camera;
    // The globals borrow these locals, so they are set before the editor container is made and
    // cleared after it is uninitialised, before the locals die on return.
    g_pSystemManager = &systems;
    g_pModelInfoManager = &modelInfo;
    g_pGameCamera = &camera;
    CNewLevelEditor container;
    container.Initialise();
    container.LoadMap(m_project.File("zvm").u16string());
    // Counts templates, particle definitions and levels only. With 120 records, all loaded, that
    // is 120 + 120 + 3 = 243. It is taken before the clean-up below empties the containers.
    const int64_t read = library.GetCount() + particles.GetDefinitionCount() + container.GetLevelCount();
    container.Uninitialise();
    g_pSystemManager = nullptr;
    g_pModelInfoManager = nullptr;
    g_pGameCamera = nullptr;
    particles.DeleteAll();
    library.Clear();
    return read;
}

RawRead::RawRead(const GeneratedProject& project) : m_project(project) {
    uintmax_t largest = 0;
    // Sized for the largest file, so that one read can take any of them whole.
    for (const auto& path : project.Files()) largest = std::max(largest, std::filesystem::file_size(path));
    m_buffer.resize(static_cast<size_t>(largest));
}

uint64_t RawRead::ReadOnce() {
    uint64_t total = 0;
    for (const auto& path : m_project.Files()) {
        const int file = open(path.c_str(), O_RDONLY);
        if (file < 0) continue;
        // Repeats until read returns 0 at the end of the file or a negative error, so short reads
        // still add up. A file that cannot be opened adds nothing to the total.
        for (ssize_t got; (got = read(file, m_buffer.data(), m_buffer.size())) > 0;) total += static_cast<uint64_t>(got);
        close(file);
    }
    return total;
}

}  // namespace bench
