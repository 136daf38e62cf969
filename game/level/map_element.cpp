/*
 * Ties element kinds to the system type and name prefix they use, and names and releases the
 * object an element carries. Both lookups go through one table by way of KindInfo, so an unknown
 * kind gives -1 or null instead of reading outside it. ReleaseObject hands the object back by the
 * route that suits its owner.
 */
#include "game/level/map_element.h"

#include <iterator>

#include "basics/error_context.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_shot.h"
#include "engine/graphics/light.h"
#include "game/game_globals.h"
#include "game/level/level_lights.h"
#include "game/systems/system.h"
#include "game/systems/system_manager.h"
#include "game/systems/system_type.h"

ZOVK_TRACE_SOURCE("newleveleditor");

namespace {

struct ElementKindInfo {
    int32_t systemType;  // -1: not made by the system manager
    const char16_t* prefix;
};

constexpr int32_t Type(SystemType type) { return static_cast<int32_t>(type); }

// Indexed by kind - 1.
constexpr ElementKindInfo kElementKinds[] = {
    {-1, u"Light_"},
    {-1, u"CameraShot_"},
    {-1, u"NPCGenerator_"},
    {Type(SystemType::Spline), u"Spline_"},
    {Type(SystemType::NPCFormation), u"Formation_"},
    {-1, nullptr},
    {Type(SystemType::Trigger), u"Trigger_"},
    {Type(SystemType::Position), u"Position_"},
    {Type(SystemType::Sound), u"Sound_"},
    {Type(SystemType::Particle), u"Particle_"},
    {Type(SystemType::Timer), u"Timer_"},
    {Type(SystemType::Checkpoint), u"Checkpoint_"},
};
// Taken from the table, so a row added at its end widens the accepted range by itself.
constexpr int32_t kElementKindCount = static_cast<int32_t>(std::size(kElementKinds));

// Kind 1 is entry 0 and kind 12 entry 11; 0 and 13 give null.
const ElementKindInfo* KindInfo(int32_t kind) {
    return kind >= 1 && kind <= kElementKindCount ? &kElementKinds[kind - 1] : nullptr;
}

}  // namespace

SPHEREELEMENT::SPHEREELEMENT() { ZOVK_TRACE_AUTO("SPHEREELEMENT::SPHEREELEMENT"); }

int32_t SystemTypeOfElement(int32_t kind) {
    const ElementKindInfo* info = KindInfo(kind);
    return info ? info->systemType : -1;
}

const char16_t* ElementNamePrefix(int32_t kind) {
    const ElementKindInfo* info = KindInfo(kind);
    return info ? info->prefix : nullptr;
}

// The first pointer set decides. The text belongs to the object, so don't keep it past
// ReleaseObject().
const char16_t* SPHEREELEMENT::ObjectName() const {
    if (light) return light->GetName();
    if (cameraShot) return cameraShot->m_name;
    if (generator) return generator->GetName();
    if (system) return system->GetName();
    return nullptr;
}

void SPHEREELEMENT::ReleaseObject() {
    DestroyLevelLight(light);
    light = nullptr;
    // Without the camera the pointer is just cleared; the same holds below for a system without
    // its manager.
    if (cameraShot && g_pGameCamera) g_pGameCamera->RemoveCameraShot(cameraShot);
    cameraShot = nullptr;
    // The element owns its generator, so it is deleted here and not through the manager.
    delete generator;
    generator = nullptr;
    if (system && g_pSystemManager) g_pSystemManager->DeleteSystem(system);
    system = nullptr;
}
