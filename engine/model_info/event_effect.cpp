/*
 * Reads the effect record of an entity's event and fills in values that older layouts lack. Load
 * takes the fields in stored order and hands the glow and sprite part, then the camera and time
 * part, to two helpers, which either read their fields or set fixed values according to the record
 * version. The order of the reads is the file layout, so moving one shifts everything after it.
 */
#include "engine/model_info/event_effect.h"

namespace {

constexpr size_t kOldBlockBytes = 64;
constexpr float kMaxGlowDuration = 99999.9f;
constexpr float kDefaultGlowDuration = 0.1f;

}  // namespace

void CEventEffect::Clear() {
    const CVector3 zero{0.0f, 0.0f, 0.0f};
    *this = CEventEffect();
    // The assignment above resets the fields whose default is already 0; the lines from here zero
    // those with another default. A new field with a non-zero default needs a line here too.
    m_particleDefinition = 0;
    m_particleScale = m_secondScale = zero;
    m_soundCue = m_animation = m_tagPoint = 0;
    m_outerGlowDuration = m_innerGlowDuration = 0.0f;
    for (int32_t& value : m_keptValues) value = 0;
    m_spriteGroup = m_spriteIndex = 0;
    for (float& value : m_keptFloats) value = 0.0f;
    m_keptFloat = 0.0f;
    m_cameraShakeDuration = m_cameraShakeSeverity = 0.0f;
    m_slowMotionDuration = m_slowMotionSpeed = 0.0f;
    m_cameraShot = 0;
}

bool CEventEffect::Load(CBinaryReader& file, int32_t recordVersion) {
    file.ReadInt32(m_eventIndex);
    file.ReadInt32(m_particleDefinition);
    file.ReadVector3(m_particleRotation);
    // No field takes this block, but it has to be passed over for the scale to be read from the
    // right place.
    if (recordVersion == 0) file.Skip(kOldBlockBytes);
    file.ReadVector3(m_particleScale);
    if (recordVersion >= 8) {
        file.ReadVector3(m_rotationOffset);
        file.ReadVector3(m_secondScale);
    } else {
        // Set explicitly because the object may have been cleared first, which leaves
        // m_secondScale at 0 instead of 1.
        m_rotationOffset = CVector3(0.0f, 0.0f, 0.0f);
        m_secondScale = CVector3(1.0f, 1.0f, 1.0f);
    }
    if (recordVersion >= 2) file.ReadVector3(m_bank);
    file.ReadInt32(m_soundCue);
    file.ReadInt32(m_animation);
    file.ReadInt32(m_tagPoint);
    ReadGlowAndSprite(file, recordVersion);
    // Zeroed first so that a record older than version 6 does not keep a value from before the
    // load.
    m_selfRighting = 0;
    if (recordVersion >= 6) file.ReadByte(m_selfRighting);
    ReadCameraAndTime(file, recordVersion);
    return !file.IsShort();
}

void CEventEffect::ReadGlowAndSprite(CBinaryReader& file, int32_t recordVersion) {
    // Older records store nothing for this part, so returning without a read leaves the file at
    // the next field.
    if (recordVersion < 7) {
        m_useOuterGlow = m_useInnerGlow = 0;
        m_outerGlowDuration = m_innerGlowDuration = kDefaultGlowDuration;
        for (int32_t& value : m_keptValues) value = -1;
        m_spriteGroup = m_spriteIndex = -1;
        return;
    }
    file.ReadByte(m_useOuterGlow);
    file.ReadByte(m_useInnerGlow);
    file.ReadFloat(m_outerGlowDuration);
    file.ReadFloat(m_innerGlowDuration);
    // Only the inner duration is checked: an outer one out of range stays as stored.
    if (m_innerGlowDuration < 0.0f || m_innerGlowDuration > kMaxGlowDuration) {
        // A stored -1 or 100000 becomes 0.1, while 0 is kept.
        m_innerGlowDuration = kDefaultGlowDuration;
    }
    for (int32_t& value : m_keptValues) file.ReadInt32(value);
    file.ReadInt32(m_spriteGroup);
    file.ReadInt32(m_spriteIndex);
}

void CEventEffect::ReadCameraAndTime(CBinaryReader& file, int32_t recordVersion) {
    if (recordVersion < 8) {
        // These differ from a new record's: they are what older files played with.
        m_useMicroPause = 0;
        m_useCameraShake = 0;
        m_cameraShakeDuration = 1.2f;
        m_cameraShakeSeverity = 0.015f;
        m_useSlowMotion = 0;
        m_slowMotionDuration = 2.0f;
        m_slowMotionSpeed = 0.2f;
        m_cameraShot = -1;
        m_keptByte = 0;
        for (float& value : m_keptFloats) value = 1.0f;
        m_keptFloat = 0.1f;
        return;
    }
    file.ReadByte(m_useMicroPause);
    file.ReadByte(m_useCameraShake);
    file.ReadByte(m_cameraRoll);
    // Only version 8 has this extra byte; from version 9 the shake duration follows the roll
    // directly.
    if (recordVersion == 8) file.Skip(1);
    file.ReadFloat(m_cameraShakeDuration);
    file.ReadFloat(m_cameraShakeSeverity);
    file.ReadByte(m_useSlowMotion);
    file.ReadFloat(m_slowMotionDuration);
    file.ReadFloat(m_slowMotionSpeed);
    file.ReadInt32(m_cameraShot);
    file.ReadByte(m_keptByte);
    for (float& value : m_keptFloats) file.ReadFloat(value);
    file.ReadFloat(m_keptFloat);
}
