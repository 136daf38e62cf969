#pragma once
// The visual and game-feel effect an entity plays when one of its events fires: particles,
// a sound, an animation, a sprite change, camera shake, a micro pause or slow motion.
#include <cstdint>

#include "basics/data/binary_reader.h"
#include "basics/vector3.h"

class CEventEffect {
public:
    CEventEffect() = default;

    // Every field 0, the way a model's own records start before their defaults are given.
    void Clear();
    // The stored record in the layout of the enclosing record's version: fields newer than
    // the version take the older files' values. False when the file ended within it.
    bool Load(CBinaryReader& file, int32_t recordVersion);
    bool operator==(const CEventEffect&) const = default;

    int32_t m_eventIndex = 0;
    int32_t m_particleDefinition = -1;
    CVector3 m_particleRotation{0.0f, 0.0f, 0.0f};
    CVector3 m_particleScale{1.0f, 1.0f, 1.0f};
    CVector3 m_rotationOffset{0.0f, 0.0f, 0.0f};
    CVector3 m_secondScale{1.0f, 1.0f, 1.0f};
    CVector3 m_bank{0.0f, 0.0f, 0.0f};
    int32_t m_soundCue = -1;
    int32_t m_animation = -1;
    int32_t m_tagPoint = -1;
    uint8_t m_useOuterGlow = 0;
    uint8_t m_useInnerGlow = 0;
    float m_outerGlowDuration = 0.1f;
    float m_innerGlowDuration = 0.1f;
    int32_t m_keptValues[3] = {-1, -1, -1};
    int32_t m_spriteGroup = -1;
    int32_t m_spriteIndex = -1;
    uint8_t m_selfRighting = 0;
    uint8_t m_keptByte = 0;
    float m_keptFloats[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float m_keptFloat = 0.1f;
    uint8_t m_useMicroPause = 0;
    uint8_t m_useCameraShake = 0;
    uint8_t m_cameraRoll = 0;
    float m_cameraShakeDuration = 1.0f;
    float m_cameraShakeSeverity = 0.2f;
    uint8_t m_useSlowMotion = 0;
    float m_slowMotionDuration = 1.5f;
    float m_slowMotionSpeed = 0.2f;
    int32_t m_cameraShot = -1;

private:
    void ReadGlowAndSprite(CBinaryReader& file, int32_t recordVersion);
    void ReadCameraAndTime(CBinaryReader& file, int32_t recordVersion);
};
