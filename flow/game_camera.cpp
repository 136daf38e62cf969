/*
 * Drives the game's camera by wrapping the engine's update. Each frame `Update` places the active
 * shot and aims it at what it tracks, lets the engine move the camera, and then corrects the
 * result with the bounding areas and axis locks. The followed position and rotation feed the
 * placement and the look-ahead, and fall back to the shot's own values when nothing is followed.
 * The shot's `started` flag separates its first frame, which snaps and records the start values,
 * from the later ones, which the locks hold to those values.
 */
#include "flow/game_camera.h"

#include <algorithm>

#include "basics/point_transforms.h"
#include "engine/model_info/model_info.h"
#include "engine/model_info/tag_point.h"
#include "engine/models/skinned_model.h"
#include "flow/base_game.h"
#include "flow/flow_globals.h"
#include "game/entities/entity.h"
#include "game/game_globals.h"
#include "game/systems/system.h"
#include "game/systems/system_manager.h"

namespace {

// Records below this version end without the three extra fields, so reading them there would take
// bytes that belong to whatever comes next.
constexpr int32_t kFollowedVersion = 31;
constexpr float kLookAheadDistance = 200.0f;

// A tag point of the entity that it has a sprite or model instance to sit on.
CTagPoint* UsableTag(const CEntity& object, int32_t tagIndex) {
    // A tag is handed out only with a sprite or a model present, so callers may test for the
    // sprite and otherwise use the model without another null check.
    if (tagIndex < 0 || !object.GetModelInfo() || (!object.GetSprite() && !object.GetModel())) return nullptr;
    return object.GetModelInfo()->GetTagPoint(tagIndex);
}

}  // namespace

// The defaults are set before the version test, so an older record leaves no followed UID or tag
// from an earlier load. Only the UID is read: `followedObject` stays null here and has to be
// resolved from it elsewhere. A record that ends early makes the result false.
bool GameCameraShot::Load(CBinaryReader& file, int32_t version) {
    const bool loaded = CCameraShot::Load(file, version);
    followedObject = nullptr;
    followedUid = -1;
    tagIndex = -1;
    option = 0;
    if (version >= kFollowedVersion) {
        file.ReadInt32(followedUid);
        file.ReadInt32(tagIndex);
        file.ReadInt32(option);
    }
    return loaded && !file.IsShort();
}

CVector3 GameCameraShot::GetFollowedPosition() const {
    if (!followedObject) return m_position;
    CTagPoint* tag = UsableTag(*followedObject, tagIndex);
    if (!tag) return followedObject->GetPosition();
    // The sprite wins when the entity has both; `GetFollowedRotation` chooses the same way, so
    // position and rotation come from one source.
    if (followedObject->GetSprite()) return tag->GetSpritePosition(followedObject->GetSprite());
    return tag->GetWorldPosition(followedObject->GetModel());
}

CVector3 GameCameraShot::GetFollowedRotation() const {
    if (!followedObject) return m_rotation;
    CVector3 rotation = followedObject->GetRotation();
    if (CTagPoint* tag = UsableTag(*followedObject, tagIndex)) {
        rotation = followedObject->GetSprite() ? tag->GetSpriteRotation(followedObject->GetSprite())
                                               : tag->GetWorldRotation(followedObject->GetModel());
    }
    // The offset is added with or without a tag, but not to the shot's own rotation, which has
    // returned above.
    return rotation.AddAngles(followedObject->GetRotationOffset());
}

CCameraShot* GameCamera::AddCameraShot(int32_t id) { return AppendCameraShot(std::make_unique<GameCameraShot>(id)); }

void GameCamera::ForgetEntities(const EntitySet& gone) {
    for (int32_t index = 0; index < GetCameraShotCount(); ++index) {
        // Shots of another class hold no entity pointers of this kind and are passed over.
        auto* shot = dynamic_cast<GameCameraShot*>(GetCameraShot(index));
        if (!shot) continue;
        if (gone.Contains(shot->trackedEntity)) shot->trackedEntity = nullptr;
        if (gone.Contains(shot->followedObject)) shot->followedObject = nullptr;
    }
}

void GameCamera::SetDefaultShot() {
    CCameraShot* shot = AddCameraShot(-1);
    shot->SetMode(kShotFollow);
    shot->SetLookAtTarget(kTrackFollow);
    shot->SetAngles(CVector3(1.57f, -0.5f, 0.0f));
    shot->SetDistance(200.0f);
    shot->SetAngleTolerance(CVector3(0.2f, 0.1f, 0.1f));
    shot->SetCatchUpDistance(0.0f);
    shot->SetFieldOfView(0.7854f);
    // Selects by place in the list, not by the id -1, so the default shot has to be the first one
    // added.
    SelectCameraShot(0, false);
}

// The tracked entity comes before the tracked object, and the spline look-ahead is used only when
// neither is set. In all other cases the target and follow angles stay as they were.
void GameCamera::AimAtTracked(GameCameraShot& shot) {
    if (shot.trackedEntity) {
        m_target = shot.trackedEntity->GetPosition() + shot.m_targetOffset;
        m_followAngles = shot.trackedEntity->GetRotation();
        // The base game's camera axis switch says which turn of the entity the camera mirrors.
        const bool alternate = g_pBaseGame && g_pBaseGame->Settings.AlternateCameraAxis != 0;
        (alternate ? m_followAngles.z : m_followAngles.y) *= -1.0f;
    } else if (shot.trackedObject) {
        m_target = shot.trackedObject->GetPosition() + shot.m_targetOffset;
        m_followAngles = shot.trackedObject->GetRotation();
    } else if (shot.m_movementStyle == kShotSpline) {
        LookAhead(shot);
    }
}

// The point 200 units ahead along the followed rotation.
void GameCamera::LookAhead(const GameCameraShot& shot) {
    // The forward direction is negative x, turned by the followed rotation. With no rotation and a
    // followed position of (50, 0, 0) the target is (-150, 0, 0).
    CVector3 ahead;
    const CVector3 rotation = shot.GetFollowedRotation();
    RotatePointAboutPivot(&ahead, CVector3(-1.0f, 0.0f, 0.0f), &rotation);
    const CVector3 from = shot.GetFollowedPosition();
    m_target = CVector3(from.x + kLookAheadDistance * ahead.x, from.y + kLookAheadDistance * ahead.y,
                        from.z + kLookAheadDistance * ahead.z);
    m_followAngles = CVector3(0, 0, 0);
}

// Returns true whenever the system exists, even if the point was inside already; false leaves the
// point alone. The scale is taken as an absolute value because `std::clamp` needs its low bound
// below its high one: centre 10 and scale -4 give 8 to 12, so 15 becomes 12.
bool GameCamera::ClampToSystem(int32_t uid, CVector3& point) {
    const CSystem* system = uid >= 0 && g_pSystemManager ? g_pSystemManager->FindSystem(uid) : nullptr;
    if (!system) return false;
    const CVector3& centre = system->GetPosition();
    const CVector3& size = system->GetScale();
    point.x = std::clamp(point.x, centre.x - std::abs(size.x) / 2, centre.x + std::abs(size.x) / 2);
    point.y = std::clamp(point.y, centre.y - std::abs(size.y) / 2, centre.y + std::abs(size.y) / 2);
    point.z = std::clamp(point.z, centre.z - std::abs(size.z) / 2, centre.z + std::abs(size.z) / 2);
    return true;
}

void GameCamera::Update(double frameTime, CVector3* up, bool /*snap*/) {
    auto* shot = dynamic_cast<GameCameraShot*>(GetActiveShot());
    if (!shot) return;
    // Static and spline shots are placed on their first frame only; after that the position is
    // left to the engine's update.
    if ((shot->m_movementStyle == kShotStatic || shot->m_movementStyle == kShotSpline) && !shot->started) {
        SetPosition(shot->GetFollowedPosition());
    }
    if (shot->m_trackingStyle == kTrackFollow || (shot->m_trackingStyle == kTrackStatic && !shot->started)) {
        AimAtTracked(*shot);
    }
    if (shot->m_trackingStyle == kTrackFixedDirection) LookAhead(*shot);
    CCamera::Update(frameTime, up, !shot->started);
    CVector3 position = *GetPosition();
    // The offset added while aiming is taken off again, so the area, the recorded start and the
    // locks all work on the point without it.
    CVector3 target = *GetTarget() - shot->m_targetOffset;
    if (ClampToSystem(shot->m_cameraActiveArea, position)) SetPosition(position);
    if (ClampToSystem(shot->m_targetActiveArea, target)) SetFollowTarget(target);
    // Recorded after clamping, so a locked axis is held at a value inside the bounds.
    if (!shot->started) {
        shot->startPosition = position;
        shot->startTarget = target;
        shot->started = true;
        return;
    }
    // A lock holds position and target alike. With a start position of (10, 5, 0) and only y
    // locked, a camera now at (40, 9, 0) goes to (40, 5, 0).
    const uint8_t locks[3] = {shot->m_lockX, shot->m_lockY, shot->m_lockZ};
    float* positionAxes[3] = {&position.x, &position.y, &position.z};
    float* targetAxes[3] = {&target.x, &target.y, &target.z};
    const float startPositions[3] = {shot->startPosition.x, shot->startPosition.y, shot->startPosition.z};
    const float startTargets[3] = {shot->startTarget.x, shot->startTarget.y, shot->startTarget.z};
    for (int axis = 0; axis < 3; ++axis) {
        if (!locks[axis]) continue;
        *positionAxes[axis] = startPositions[axis];
        *targetAxes[axis] = startTargets[axis];
    }
    SetPosition(position);
    SetFollowTarget(target);
}
