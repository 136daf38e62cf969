/*
 * Prepares a level's camera shots and picks the one it starts with. Binding goes through the shots
 * the camera holds, skips those owned by other levels, and gives each remaining one its path and
 * tracked entity before placing the camera with it. Starting a level later repeats only the choice
 * of the starting shot and its first update. The camera's active shot is the state both entry
 * points change.
 */
#include "flow/level/level_camera_shots.h"

#include "engine/camera/camera.h"
#include "engine/graphics/camera_look_at.h"
#include "flow/game_camera.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "game/systems/spline.h"
#include "game/systems/system_lookup.h"

namespace {

void BindPath(CCameraShot& shot) {
    Spline* spline = FindSystemOfClass<Spline>(shot.m_followSpline);
    if (!spline) return;
    // The lengths must be computed before SetPath below is given them.
    spline->ComputeSegmentLengths();
    // The path's range leaves out the first and last points: with 6 points it runs from index 1 to
    // 4.
    shot.SetPath(&spline->GetPoint(0), spline->GetPointCount(), spline->GetSegmentLength(0), 1,
                 spline->GetPointCount() - 2, shot.m_speed, 0);
}

void BindTrackedEntity(CCameraShot& shot) {
    auto* gameShot = dynamic_cast<GameCameraShot*>(&shot);
    // Only the game's own kind of shot has a place for a tracked entity. A negative id clears it.
    if (!gameShot) return;
    gameShot->trackedEntity = shot.m_trackingEntity >= 0 && g_pEntityManager
                                  ? g_pEntityManager->FindEntityByUID(shot.m_trackingEntity, false)
                                  : nullptr;
}

void PlaceCamera(CCamera& camera, CCameraShot& shot) {
    camera.SetCameraShot(&shot, false);
    CVector3 up{0, 1, 0};
    // An update with zero time places the camera without advancing the shot.
    camera.Update(0.0, &up, false);
}

}  // namespace

void BindLevelCameraShots(CCamera& camera, int32_t levelId) {
    // Placing each shot makes it the active one, so the shot active before is kept here and put
    // back after the loop.
    CCameraShot* remembered = camera.GetActiveShot();
    for (int32_t index = 0; index < camera.GetCameraShotCount(); ++index) {
        CCameraShot* shot = camera.GetCameraShot(index);
        if (!shot || shot->m_ownerId != levelId) continue;
        BindPath(*shot);
        BindTrackedEntity(*shot);
        PlaceCamera(camera, *shot);
    }
    camera.SetCameraShot(remembered, false);
    if (CCameraShot* starting = FindStartingShot(camera, levelId)) {
        camera.SetCameraShot(starting, false);
        SetCameraLookAt(*camera.GetPosition(), *camera.GetTarget(), {0, 1, 0});
    }
}

CCameraShot* FindStartingShot(const CCamera& camera, int32_t levelId) {
    for (int32_t index = 0; index < camera.GetCameraShotCount(); ++index) {
        CCameraShot* shot = camera.GetCameraShot(index);
        if (shot && shot->m_ownerId == levelId && shot->m_startingShot) return shot;
    }
    return nullptr;
}

void StartLevelCameraShot(CCamera& camera, int32_t levelId) {
    CCameraShot* starting = FindStartingShot(camera, levelId);
    if (!starting) return;
    camera.SetCameraShot(starting, false);
    // Cleared before the update below, so that update already meets the shot as not yet started.
    if (auto* gameShot = dynamic_cast<GameCameraShot*>(starting)) gameShot->started = false;
    CVector3 up{0, 1, 0};
    camera.Update(0.0, &up, false);
    SetCameraLookAt(*camera.GetPosition(), *camera.GetTarget(), {0, 1, 0});
}
