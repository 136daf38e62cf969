#include "game/camera_shot_record.h"

namespace {

constexpr int32_t kMaxNameLength = CCameraShot::kNameCapacity - 1;
constexpr int32_t kTargetOffsetVersion = 11;
constexpr int32_t kAreasVersion = 12;
constexpr int32_t kVelocityVersion = 30;

// n UTF-16 units and then a terminator, only for 1 <= n <= 63; a name outside that reads
// nothing, and the record goes on right after the count.
void ReadName(CBinaryReader& file, CCameraShot& shot) {
    int32_t length = 0;
    if (!file.ReadInt32(length) || length < 1 || length > kMaxNameLength) return;
    uint8_t bytes[kMaxNameLength * 2];
    if (!file.ReadBytes(bytes, static_cast<size_t>(length) * 2)) return;
    for (int32_t i = 0; i < length; ++i) {
        shot.m_name[i] = static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    }
    shot.m_name[length] = u'\0';
}

}  // namespace

bool LoadCameraShot(CBinaryReader& file, int32_t version, CCameraShot& shot) {
    ReadName(file, shot);
    file.ReadFloat(shot.m_trackingDistance);
    file.ReadVector3(shot.m_position);
    file.ReadVector3(shot.m_rotation);
    file.ReadFloat(shot.m_fieldOfView);
    file.ReadInt32(shot.m_movementStyle);
    file.ReadInt32(shot.m_trackingStyle);
    file.ReadFloat(shot.m_distanceThreshold);
    file.ReadVector3(shot.m_rotationThreshold);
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
    return !file.IsShort();
}
