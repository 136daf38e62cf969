#pragma once
// The game's camera: the engine camera whose shots can follow a game object (optionally one of
// its tag points), with look-ahead, bounding systems and per-axis locks around the engine's own
// update.
#include <cstdint>

#include "basics/data/binary_reader.h"
#include "engine/camera/camera.h"
#include "game/entities/entity_reference_holder.h"

class CEntity;
class CGameObject;

class GameCameraShot : public CCameraShot {
public:
    explicit GameCameraShot(int32_t id) : CCameraShot(id) {}

    // The level's shot record, then from version 31 the followed UID, tag index and option.
    bool Load(CBinaryReader& file, int32_t version) override;

    // The followed object's position or tag point; the shot's own without one.
    CVector3 GetFollowedPosition() const;
    // The followed object's rotation or tag point's, with its extra visual rotation added.
    CVector3 GetFollowedRotation() const;

    CEntity* trackedEntity = nullptr;
    CGameObject* trackedObject = nullptr;
    CEntity* followedObject = nullptr;
    int32_t followedUid = -1;
    int32_t tagIndex = -1;
    int32_t option = 0;  // stored and loaded; read by nothing
    // Kept on the shot's first frame, for the locked axes.
    bool started = false;
    CVector3 startPosition{0, 0, 0};
    CVector3 startTarget{0, 0, 0};
};

class GameCamera : public CCamera, public EntityReferenceHolder {
public:
    // A shot's tracked or followed entity that is destroyed is let go: the shot keeps its place.
    void ForgetEntities(const EntitySet& gone) override;
    CCameraShot* AddCameraShot(int32_t id) override;
    // The shot of id -1 that the game starts with; the first shot becomes the active one.
    void SetDefaultShot();
    // Following and look-ahead, the engine's update, then the bounds and the locked axes.
    void Update(double frameTime, CVector3* up, bool snap) override;

private:
    void AimAtTracked(GameCameraShot& shot);
    void LookAhead(const GameCameraShot& shot);
    // The bounding system's box (its position plus or minus half its scale) clamps the point.
    static bool ClampToSystem(int32_t uid, CVector3& point);
};
