#pragma once
// What play may change of the level data, copied when a game starts and written back onto the
// live objects when it ends, so every game starts from the data as loaded.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/camera/camera_shot.h"
#include "engine/graphics/light.h"
#include "game/systems/system.h"

class CCamera;
class CLightManager;
class CSystemManager;

class RuntimeCopies {
public:
    // The lights of slots 0 .. slot count - 1, the camera's shots and the level-logic systems
    // that play changes; any of the three sources may be null.
    void Take(const CLightManager* lights, const CCamera* camera, const CSystemManager* systems);
    // Each copy onto the object it came from, where that still exists; the lists emptied.
    void WriteBack(CLightManager* lights, CCamera* camera, const CSystemManager* systems);
    // The formations take back their copies, play going on (a level started afresh).
    void RestoreFormations(const CSystemManager& systems) const;
    bool Empty() const { return m_lights.empty() && m_shots.empty() && m_systems.empty(); }

private:
    struct SystemCopy {
        int32_t type = 0;
        std::unique_ptr<CSystem> copy;
    };

    void TakeSystems(const CSystemManager& systems);
    void WriteBackSystems(const CSystemManager& systems);
    static void WriteBack(const SystemCopy& entry, const CSystemManager& systems);

    // Empty slots keep their place as null, so slot i is written back to slot i.
    std::deque<std::unique_ptr<CLight>> m_lights;
    std::deque<CCameraShot> m_shots;
    std::vector<SystemCopy> m_systems;
};
