/*
 * Fills a camera shot field by field in the order of the stored record, so the sequence of reads
 * is the file layout. Version thresholds leave out what older files lack: version 11 has the
 * target offset but neither the active areas and locks nor the velocity.
 */
#include "game/camera_shot_record.h"

namespace {

constexpr int32_t kTargetOffsetVersion = 11;
constexpr int32_t kAreasVersion = 12;
constexpr int32_t kVelocityVersion = 30;

}  // namespace

bool LoadCameraShot(CBinaryReader& file, int32_t version, CCameraShot& shot) {
    file.ReadCountedString(shot.m_name, StringCountRule::Refuse);
    file.ReadFloat(shot.m_trackingDistance);
    file.ReadVector3(shot.m_position);
    file.ReadVector3(shot.m_rotation);
    file.ReadFloat(shot.m_fieldOfView);
    file.ReadInt32(shot.m_movementStyle);
    file.ReadInt32(shot.m_trackingStyle);
    file.ReadFloat(shot.m_distanceThreshold);
    file.ReadVector3(shot.m_rotationThreshold);
    // Reading this from an older file would take the bytes of m_areaA and shift the fields after
    // it.
    if (version >= kTargetOffsetVersion) file.ReadVector3(shot.m_targetOffset);
    file.ReadVector3(shot.m_areaA);
    file.ReadVector3(shot.m_areaB);
    file.ReadInt32(shot.m_transitionType);
    file.ReadInt32(shot.m_keptValue);
    file.ReadFloat(shot.m_speed);
    if (version >= kVelocityVersion) file.ReadVector3(shot.m_velocity);
    file.ReadByte(shot.m_startingShot);
    file.ReadInt32(shot.m_trackingEntity);
    file.ReadInt32(shot.m_followSpline);
    if (version >= kAreasVersion) {
        file.ReadInt32(shot.m_cameraActiveArea);
        file.ReadInt32(shot.m_targetActiveArea);
        file.ReadByte(shot.m_lockX);
        file.ReadByte(shot.m_lockY);
        file.ReadByte(shot.m_lockZ);
    }
    // A cut is looked for once, here, so a false result can come with a partly filled shot.
    return !file.IsShort();
}
