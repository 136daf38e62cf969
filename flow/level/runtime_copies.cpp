/*
 * Saves lights, camera shots and selected systems before play and puts them back afterwards.
 * Lights and shots are matched by position, systems by UID and type. A table with one entry per
 * system kind holds the typed copy and assign functions, so the generic code works through CSystem
 * alone. Take appends to the lists and WriteBack empties them, so a write-back has to come between
 * two takes. RestoreFormations uses the same copies during play without consuming them.
 */
#include "flow/level/runtime_copies.h"

#include <array>

#include "engine/camera/camera.h"
#include "engine/graphics/light_manager.h"
#include "flow/game_light.h"
#include "game/systems/checkpoint.h"
#include "game/systems/level_points.h"
#include "game/systems/line.h"
#include "game/systems/npc_formation.h"
#include "game/systems/spline.h"
#include "game/systems/system_manager.h"
#include "game/systems/system_type.h"
#include "game/systems/timer.h"
#include "game/systems/trigger.h"

namespace {

// A kind's own copy construction and assignment, so every setting of the kind travels.
struct CopyKind {
    SystemType type;
    // Plain function pointers are enough because the lambdas stored here capture nothing.
    std::unique_ptr<CSystem> (*copy)(const CSystem& live);
    void (*assign)(CSystem& live, const CSystem& copy);
};

// The casts to Kind are unchecked. They hold because TakeSystems and WriteBack compare the live
// system's type with the entry's type before calling either function.
template <class Kind>
CopyKind KindCopy(SystemType type) {
    return {type,
            [](const CSystem& live) -> std::unique_ptr<CSystem> {
                return std::make_unique<Kind>(static_cast<const Kind&>(live));
            },
            [](CSystem& live, const CSystem& copy) { static_cast<Kind&>(live) = static_cast<const Kind&>(copy); }};
}

// A formation keeps its live lead and taken slots (NPCFormation::RestoreFrom).
CopyKind FormationCopy() {
    CopyKind kind = KindCopy<NPCFormation>(SystemType::NPCFormation);
    kind.assign = [](CSystem& live, const CSystem& copy) {
        static_cast<NPCFormation&>(live).RestoreFrom(static_cast<const NPCFormation&>(copy));
    };
    return kind;
}

// In the order the copies are taken and written back.
const std::array<CopyKind, 9>& CopyKinds() {
    // Built once, on the first call. Adding a kind here is enough for it to be copied and written
    // back, as both directions look it up in this table.
    static const std::array<CopyKind, 9> kinds{
        KindCopy<Spline>(SystemType::Spline),
        FormationCopy(),
        KindCopy<Trigger>(SystemType::Trigger),
        KindCopy<Checkpoint>(SystemType::Checkpoint),
        KindCopy<Timer>(SystemType::Timer),
        KindCopy<Line>(SystemType::Line),
        KindCopy<Position>(SystemType::Position),
        KindCopy<Sound>(SystemType::Sound),
        KindCopy<Particle>(SystemType::Particle),
    };
    return kinds;
}

// Null for a kind that play does not copy. WriteBack need not test for that, since its entries get
// their types from this same table.
const CopyKind* CopyKindOf(int32_t type) {
    for (const CopyKind& kind : CopyKinds()) {
        if (static_cast<int32_t>(kind.type) == type) return &kind;
    }
    return nullptr;
}

}  // namespace

void RuntimeCopies::Take(const CLightManager* lights, const CCamera* camera, const CSystemManager* systems) {
    if (lights) {
        for (int32_t slot = 0; slot < lights->GetSlotCount(); ++slot) {
            const CLight* light = lights->GetLight(slot);
            m_lights.push_back(light ? std::make_unique<CLight>(*light) : nullptr);
        }
    }
    if (camera) {
        for (int32_t i = 0; i < camera->GetCameraShotCount(); ++i) m_shots.push_back(*camera->GetCameraShot(i));
    }
    if (systems) TakeSystems(*systems);
}

void RuntimeCopies::TakeSystems(const CSystemManager& systems) {
    for (const CopyKind& kind : CopyKinds()) {
        // The systems are walked once per kind, which groups the copies by kind in the table's
        // order.
        for (int32_t i = 0; i < systems.GetCount(); ++i) {
            CSystem* live = systems.GetSystem(i);
            if (!live || live->GetType() != static_cast<int32_t>(kind.type)) continue;
            // The copy carries the lengths, so play starts again with them.
            if (kind.type == SystemType::Spline) static_cast<Spline*>(live)->ComputeSegmentLengths();
            m_systems.push_back({live->GetType(), kind.copy(*live)});
        }
    }
}

void RuntimeCopies::WriteBack(CLightManager* lights, CCamera* camera, const CSystemManager* systems) {
    for (size_t slot = 0; lights && slot < m_lights.size(); ++slot) {
        CLight* light = lights->GetLight(static_cast<int32_t>(slot));
        // A light that appeared in a slot empty at Take is left as it is, and so is a slot whose
        // light has since gone. If slot 2 was null at Take, nothing is written to slot 2.
        if (!light || !m_lights[slot]) continue;
        static_cast<CLight&>(*light) = *m_lights[slot];
        // The assignment above covers only the CLight part, so a game light's attachment is
        // cleared separately.
        if (auto* gameLight = dynamic_cast<GameLight*>(light)) gameLight->Attach(nullptr);
    }
    // Cleared even when the manager is null, so old copies cannot mix with those of the next Take.
    m_lights.clear();
    for (size_t i = 0; camera && i < m_shots.size(); ++i) {
        if (CCameraShot* shot = camera->GetCameraShot(static_cast<int32_t>(i))) *shot = m_shots[i];
    }
    m_shots.clear();
    if (systems) WriteBackSystems(*systems);
    m_systems.clear();
}

void RuntimeCopies::WriteBackSystems(const CSystemManager& systems) {
    for (const SystemCopy& entry : m_systems) WriteBack(entry, systems);
}

// The copies stay in the list, so this can be repeated and the final WriteBack still has them.
void RuntimeCopies::RestoreFormations(const CSystemManager& systems) const {
    for (const SystemCopy& entry : m_systems) {
        if (entry.type == static_cast<int32_t>(SystemType::NPCFormation)) WriteBack(entry, systems);
    }
}

void RuntimeCopies::WriteBack(const SystemCopy& entry, const CSystemManager& systems) {
    // Found by UID and not by index, so systems added or removed during play do not shift the
    // match.
    CSystem* live = systems.FindSystem(entry.copy->GetUID());
    // A UID now held by a system of another kind must not take this kind's fields.
    if (!live || live->GetType() != entry.type) return;
    CopyKindOf(entry.type)->assign(*live, *entry.copy);
}
