#include <memory>

#include "basics/data/binary_reader.h"
#include "basics/error_context.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_shot.h"
#include "engine/graphics/light.h"
#include "game/game_globals.h"
#include "game/level/level_lights.h"
#include "game/level/light_attachment_record.h"
#include "game/level/map_element.h"
#include "game/systems/system.h"
#include "game/systems/system_manager.h"
#include "game/systems/system_type.h"

ZOVK_TRACE_SOURCE("newleveleditor");

namespace {

// From this version a game camera shot stores the object it follows after the base record.
constexpr int32_t kShotFollowVersion = 31;
constexpr size_t kShotFollowBytes = 12;

void LoadLight(SPHEREELEMENT& element, CBinaryReader& file, int32_t version) {
    LevelLightRequest request;
    request.uid = element.uid;
    request.levelId = element.levelId;
    element.light = CreateLevelLight(request);
    if (element.light) {
        element.light->Load(file, version);
        return;
    }
    // The record, the game light's own fields with it, is still passed over so that the
    // elements after it line up.
    CLight unused;
    unused.Load(file, version);
    LightAttachmentRecord{}.Load(file, version);
}

void ReadCameraShotElement(SPHEREELEMENT& element, CBinaryReader& file, int32_t version) {
    element.cameraShot = g_pGameCamera ? g_pGameCamera->AddCameraShot(element.uid) : nullptr;
    if (element.cameraShot) {
        element.cameraShot->Load(file, version);
        element.cameraShot->m_ownerId = element.levelId;
        return;
    }
    // The record is still passed over so that the elements after it line up.
    CCameraShot unused(element.uid);
    unused.Load(file, version);
    if (version >= kShotFollowVersion) file.Skip(kShotFollowBytes);
}

// Generators belong to their element, not to the system manager.
bool LoadGenerator(SPHEREELEMENT& element, CBinaryReader& file, int32_t version) {
    if (!g_pSystemManager) return false;
    std::unique_ptr<CSystem> generator =
        g_pSystemManager->ConstructSystem(static_cast<int32_t>(SystemType::NPCGenerator));
    if (!generator) return false;
    generator->SetUID(element.uid);
    generator->Load(file, version);
    generator->SetLevelId(element.levelId);
    element.generator = generator.release();
    return true;
}

// A system the manager refuses to hold is read into a loose one and dropped, so that the
// records after it line up; a type without a class has a record nobody can follow.
bool LoadSystem(SPHEREELEMENT& element, int32_t type, CBinaryReader& file, int32_t version) {
    if (!g_pSystemManager) return false;
    element.system = g_pSystemManager->CreateSystem(type);
    if (!element.system) {
        std::unique_ptr<CSystem> unused = g_pSystemManager->ConstructSystem(type);
        return unused && unused->Load(file, version);
    }
    element.system->SetUID(element.uid);
    element.system->Load(file, version);
    element.system->SetLevelId(element.levelId);
    return true;
}

bool LoadObject(SPHEREELEMENT& element, CBinaryReader& file, int32_t version) {
    switch (static_cast<MapElementKind>(element.kind)) {
        case MapElementKind::Light:
            LoadLight(element, file, version);
            return true;
        case MapElementKind::CameraShot:
            ReadCameraShotElement(element, file, version);
            return true;
        case MapElementKind::NPCGenerator:
            return LoadGenerator(element, file, version);
        default:
            break;
    }
    const int32_t type = SystemTypeOfElement(element.kind);
    return type < 0 || LoadSystem(element, type, file, version);
}

}  // namespace

bool SPHEREELEMENT::Load(CBinaryReader& file, int32_t version) {
    ZOVK_TRACE_AUTO("SPHEREELEMENT::Load");
    file.ReadInt32(uid);
    file.ReadInt32(kind);
    file.ReadInt32(levelId);
    const bool followed = !file.IsShort() && LoadObject(*this, file, version);
    file.ReadVector3(position);
    file.ReadVector3(rotation);
    file.ReadVector3(scale);
    if (light) rotation = light->GetRotation();
    return followed && !file.IsShort();
}
