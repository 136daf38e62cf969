/*
 * Reads a shot's fields in the order the level file stores them; the order and the version tests
 * are the format itself, so moving one read shifts those after it.
 */
#include "basics/data/binary_reader.h"
#include "engine/camera/camera_shot.h"

namespace {

// The first file versions that hold these fields: a version 11 record has the target offset but no
// active areas, locks or velocity.
constexpr int32_t kTargetOffsetVersion = 11;
constexpr int32_t kAreasVersion = 12;
constexpr int32_t kVelocityVersion = 30;

}  // namespace

bool CCameraShot::Load(CBinaryReader& file, int32_t version) {
    file.ReadCountedString(m_name, StringCountRule::Refuse);
    file.ReadFloat(m_trackingDistance);
    file.ReadVector3(m_position);
    file.ReadVector3(m_rotation);
    file.ReadFloat(m_fieldOfView);
    file.ReadInt32(m_movementStyle);
    file.ReadInt32(m_trackingStyle);
    file.ReadFloat(m_distanceThreshold);
    file.ReadVector3(m_rotationThreshold);
    if (version >= kTargetOffsetVersion) file.ReadVector3(m_targetOffset);
    file.ReadVector3(m_areaA);
    file.ReadVector3(m_areaB);
    file.ReadInt32(m_transitionType);
    file.ReadInt32(m_keptValue);
    file.ReadFloat(m_speed);
    if (version >= kVelocityVersion) file.ReadVector3(m_velocity);
    file.ReadByte(m_startingShot);
    file.ReadInt32(m_trackingEntity);
    file.ReadInt32(m_followSpline);
    if (version >= kAreasVersion) {
        file.ReadInt32(m_cameraActiveArea);
        file.ReadInt32(m_targetActiveArea);
        file.ReadByte(m_lockX);
        file.ReadByte(m_lockY);
        file.ReadByte(m_lockZ);
    }
    // The reads are not tested one by one; a record cut short shows here.
    return !file.IsShort();
}
