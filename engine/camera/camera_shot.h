#pragma once
// One camera shot of a level: where the camera stands or how it moves, where it looks,
// its field of view and thresholds, and for a spline shot the path it rides. A record
// with public fields: the level reader fills it and the camera moves some of them.
#include <cstdint>

#include "basics/angles.h"
#include "basics/vector3.h"

// Movement styles.
constexpr int32_t kShotStatic = 0;
constexpr int32_t kShotFollow = 1;
constexpr int32_t kShotRotate = 2;  // follow with a dead zone
constexpr int32_t kShotSpline = 5;
constexpr int32_t kShotVelocity = 6;
// Styles 3 and 4 follow like kShotFollow.
constexpr int32_t kShotLastFollow = 4;

// Tracking styles.
constexpr int32_t kTrackStatic = 0;
constexpr int32_t kTrackFollow = 1;  // target = tracked point + target offset
constexpr int32_t kTrackFixedDirection = 2;

class CBinaryReader;

class CCameraShot {
public:
    static constexpr int kNameCapacity = 64;

    explicit CCameraShot(int32_t id) : m_id(id) {}
    // The game's shot records add fields of their own and are deleted through this class.
    virtual ~CCameraShot() = default;

    // The stored camera-shot record of the level map; the game's shot reads its own fields
    // after it. Fields newer than the file version keep their values, as do a name whose length
    // lies outside 1 to 63 and every field the file ends before. False when the record was cut
    // short.
    virtual bool Load(CBinaryReader& file, int32_t version);

    void SetAngles(const CVector3& rotation) { m_rotation = rotation; }
    void SetDistance(float distance) { m_trackingDistance = distance; }
    void SetFieldOfView(float fieldOfView) { m_fieldOfView = fieldOfView; }
    void SetMode(int32_t movementStyle) { m_movementStyle = movementStyle; }
    void SetLookAtTarget(int32_t trackingStyle) { m_trackingStyle = trackingStyle; }
    void SetCatchUpDistance(float threshold) { m_distanceThreshold = threshold; }
    void SetAngleTolerance(const CVector3& tolerance) { m_rotationThreshold = tolerance; }

    // The spline the shot rides: pointCount control points and their segment lengths
    // (point i to i + 1), neither owned. The path runs from segment startIndex until the
    // current index reaches endIndex; a segment it cannot read a curve for, with one point
    // before it and two after, ends the path.
    void SetPath(const CVector3* points, int32_t pointCount, const float* lengths, int32_t startIndex, int32_t endIndex,
                 float speed, int32_t loop);
    // Whether the path has the four points the curve of segment index reads.
    bool IsPathSegmentReadable(int32_t index) const;

    char16_t m_name[kNameCapacity] = {};
    int32_t m_id;
    int32_t m_ownerId = -1;
    CVector3 m_position{0.0f, 0.0f, 0.0f};
    float m_trackingDistance = 100.0f;
    CVector3 m_rotation{0.0f, 0.0f, 0.0f};  // yaw, pitch, roll
    float m_fieldOfView = kPi / 4.0f;
    int32_t m_trackingEntity = -1;
    CVector3 m_targetOffset{0.0f, 0.0f, 0.0f};
    int32_t m_transitionType = 0;  // 0 immediate, 1 smooth
    int32_t m_keptValue = 0;
    int32_t m_movementStyle = kShotStatic;
    int32_t m_trackingStyle = kTrackStatic;
    uint8_t m_lockX = 0;
    uint8_t m_lockY = 0;
    uint8_t m_lockZ = 0;
    float m_distanceThreshold = 0.0f;
    CVector3 m_rotationThreshold{0.0f, 0.0f, 0.0f};
    int32_t m_cameraActiveArea = -1;
    int32_t m_targetActiveArea = -1;
    CVector3 m_areaA{0.0f, 0.0f, 0.0f};
    CVector3 m_areaB{0.0f, 0.0f, 0.0f};
    CVector3 m_velocity{0.0f, 0.0f, 0.0f};  // units per second
    int32_t m_followSpline = -1;
    int32_t m_pathLoop = 0;
    const CVector3* m_pathPoints = nullptr;
    int32_t m_pathPointCount = 0;
    const float* m_pathLengths = nullptr;
    int32_t m_pathStartIndex = 0;
    int32_t m_pathEndIndex = 0;
    float m_speed = 1.0f;  // units per second along the path
    float m_pathProgress = 0.0f;
    int32_t m_pathCurrentIndex = 1;
    uint8_t m_pathFinished = 0;
    uint8_t m_startingShot = 0;
};
