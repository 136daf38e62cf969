#pragma once
// The shooter level played as the player plays a project: written into a temporary folder under
// the program's own name, loaded and its level prepared by the base game's start-up, the fire
// button held from the first frame, and each frame the base game's update at the fixed frame
// time, on the framework's null device (nothing is drawn). One at a time: it owns the globals.
#include <cstdint>
#include <filesystem>
#include <unordered_set>

#include "tests/support/temp_folder.h"

class CEntity;

namespace bench {

// What a frame's end holds, and what happened in it.
struct ShooterCounts {
    int32_t npcs = 0, bullets = 0, emitters = 0;  // live, with their bodies; emitters in use
    int32_t npcsDestroyed = 0;  // in the frame
    int32_t shipHits = 0;       // tracers that met the ship in the frame
};

class ShooterGame {
public:
    explicit ShooterGame(int32_t blocks);
    ShooterGame(const ShooterGame&) = delete;
    ~ShooterGame();

    // The framework's turn of the main loop after the update: its clock moves on a frame, and
    // the null device presents nothing.
    static void EndFrame();
    // The whole update of a frame in play.
    void Update();
    // The frame's engine part alone, as the update runs it: the systems, the entities, the
    // collision checks, the physics step and its results.
    void EngineFrame();
    // Counts the frame just played against the one before.
    ShooterCounts Count();

private:
    testsupport::TempFolder m_folder;
    std::filesystem::path m_startFolder;
    int32_t m_shipHealth = 0;
    std::unordered_set<const CEntity*> m_npcs;  // live at the last count
};

}  // namespace bench
