/*
 * Runs the generated shooter level without a window or a player. The constructor writes the
 * project, moves into its folder, starts the framework, the physics and the base game, and presses
 * fire; the destructor takes these down and returns to the starting folder. A frame is either
 * Update or EngineFrame, and Count then compares the world with what the previous Count
 * remembered. The engine's state lives in globals that the methods use without null checks, so
 * they depend on the constructor having finished.
 */
#include "bench/shooter_game.h"

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <algorithm>

#include "basics/logging.h"
#include "bench/shooter_project.h"
#include "engine/physics/physics_globals.h"
#include "flow/base_game.h"
#include "flow/flow_globals.h"
#include "game/entities/entity_kinds.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "game/kinds/player.h"
#include "game/particles/particle_emitter_pool.h"
#include "game/systems/system_manager.h"
#include "platform/framework/device_creation.h"
#include "platform/framework/init.h"
#include "platform/framework/render_step.h"
#include "platform/framework/timing.h"
#include "platform/os/debugger_output.h"
#include "platform/os/executable.h"
#include "platform/os/message_box.h"
#include "platform/os/text.h"
#include "platform/physics/scene.h"
#include "platform/physics/sdk.h"

namespace bench {

namespace {

// The player's own physics limits.
const physics::SDKDescriptor kPhysics{65536, 256, 2048, 0, 0x80000000, 128, 0xFFFFFFFF};
// The same size as the project file's projectWidth and projectHeight.
constexpr int kWidth = 800, kHeight = 600;

// The project's name is the program's, as the player takes it.
std::string ProjectName() {
    const std::optional<std::string> path = os::ExecutablePath();
    const std::optional<std::u16string> name = path ? os::ProjectNameFromExecutable(*path) : std::nullopt;
    if (!name) throw std::runtime_error("no program name to name the project after");
    return os::Utf16ToUtf8(*name);
}

// The null device, the seeded random source and no boxes: what the command line gives a run.
void StartFramework() {
    // The first entry stands where a program's name does, and the count passed below must follow
    // the array's length. Static storage keeps the strings' pointers valid after the return.
    static const char* const kArguments[] = {"bench", "-gfxbackend:null", "-randomseed:1", "-noerrormsgboxes"};
    framework::SetCommandLine(4, kArguments);
    framework::Init(true, false, false, false);
    framework::CreateDevice(0, true, kWidth, kHeight, {}, {});
}

// Null when there is no player entity or it is not a Player; Count allows for that.
Player* Ship() {
    return dynamic_cast<Player*>(g_pEntityManager->FindEntityOfKind(KindNumber(EntityKind::Player), false, 0));
}

// Space is the project's first button.
void HoldFire() {
    // A press is queued and no release follows it, so the key counts as held from then on.
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.scancode = SDL_SCANCODE_SPACE;
    SDL_PushEvent(&event);
}

}  // namespace

ShooterGame::ShooterGame(int32_t blocks) : m_startFolder(std::filesystem::current_path()) {
    // The final 0 keeps a driver already set in the environment. This has to come before SDL's
    // video starts, which reads it.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    os::SetDebuggerOutputSink([](std::string_view) {});
    os::SetMessageBoxSink([](std::u16string_view, std::u16string_view, os::MessageBoxIcon) {});
    WriteShooterProject(m_folder.Path(), ProjectName(), blocks);
    // Relative paths resolve inside the project from here on, so the project is written and the
    // folder changed before the framework and the game start.
    std::filesystem::current_path(m_folder.Path());
    SetLogFolder(m_folder.Wide());
    StartFramework();
    PhysicsSDK = physics::CreateSDK(physics::kSDKVersion, kPhysics);
    g_pBaseGame = new CBaseGame;
    // What the player's device-created handler does before the game starts.
    g_pBaseGame->InitialiseModelInfo();
    if (os::Failed(g_pBaseGame->Initialise()) || !g_pEntityManager) throw std::runtime_error("the shooter did not start");
    HoldFire();
    // Sets the baseline and drops the result. Without it the first played frame would compare
    // against a health of 0 and no NPCs, and so report neither hits nor losses.
    Count();
}

ShooterGame::~ShooterGame() {
    g_pBaseGame->Shutdown();
    delete g_pBaseGame;
    g_pBaseGame = nullptr;
    if (PhysicsSDK) {
        // The scene belongs to the SDK, so it is released first.
        if (PhysicsScene) PhysicsSDK->ReleaseScene(PhysicsScene);
        physics::ReleaseSDK(PhysicsSDK);
    }
    PhysicsScene = nullptr;
    PhysicsSDK = nullptr;
    framework::Shutdown();
    ResetFlowGlobals();
    // Leaves the temporary folder before m_folder is destroyed, which happens after this body.
    std::filesystem::current_path(m_startFolder);
    os::SetDebuggerOutputSink({});
    os::SetMessageBoxSink({});
}

void ShooterGame::EndFrame() { framework::Render3DEnvironment(); }

void ShooterGame::Update() { g_pBaseGame->Update(); }

// Follows the order of the update: the physics results can be fetched only after the step, and
// applied to the entities only after the fetch. Calling this beside Update would advance the same
// frame twice.
void ShooterGame::EngineFrame() {
    const std::optional<int32_t> level = g_pBaseGame->GetCurrentLevelId();
    g_pSystemManager->UpdateAll(level);
    g_pEntityManager->UpdateAll(level);
    g_pEntityManager->CollisionCheck();
    PhysicsScene->Simulate(framework::GetTimePerFrame());
    PhysicsScene->FetchResults();
    g_pEntityManager->ApplyPhysicsResults();
}

ShooterCounts ShooterGame::Count() {
    ShooterCounts counts;
    std::unordered_set<const CEntity*> npcs;
    for (int32_t slot = 0; slot < g_pEntityManager->GetSlotCount(); ++slot) {
        const CEntity* entity = g_pEntityManager->GetEntity(slot);
        // An entity without an actor is not counted, so an NPC that loses its body counts as
        // destroyed even if its slot is still filled.
        if (!entity || !entity->IsLive() || !entity->GetActor()) continue;
        if (entity->GetKind() == KindNumber(EntityKind::NPC)) npcs.insert(entity);
        counts.bullets += entity->GetKind() == KindNumber(EntityKind::Bullet);
    }
    counts.npcs = static_cast<int32_t>(npcs.size());
    // With A, B and C remembered and A, C and D found now, npcs is 3 and npcsDestroyed is 1, for
    // B; the newcomer D doesn't offset it. The old pointers are compared but not dereferenced, as
    // their entities may be gone.
    for (const CEntity* npc : m_npcs) counts.npcsDestroyed += !npcs.contains(npc);
    m_npcs = std::move(npcs);
    for (int32_t i = 0; g_pParticleEmitterPool && i < g_pParticleEmitterPool->GetEntryCount(); ++i) {
        counts.emitters += !g_pParticleEmitterPool->GetEntry(i).free;
    }
    // Health going from 1000 to 997 gives 3 hits, and a rise gives 0. With no ship there are no
    // hits and the remembered health stays.
    if (const Player* ship = Ship()) {
        // A tracer takes one point of the ship's health.
        counts.shipHits = std::max(0, m_shipHealth - ship->GetHealth());
        m_shipHealth = ship->GetHealth();
    }
    return counts;
}

}  // namespace bench
