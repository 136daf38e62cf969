#pragma once
// A place on a spline's path that its owner moves by a distance per step, forwards or
// backwards, with a chosen behaviour at the path's ends, a sideways displacement and an
// offset. The path is sampled once into a polyline; later changes of the spline or of the end
// mode do not reach it.
#include <cstdint>

#include "basics/vector3.h"

class Spline;
struct SplineSpan;

constexpr int32_t kSplineFollowerSamples = 320;

// The stored end modes; any other value stops.
enum class SplineEnd : int32_t {
    Stop = 0,
    Loop = 1,
    Reverse = 2,
    Repeat = 3,
};

class CSplineFollower {
public:
    CSplineFollower() { Reset(); }

    // Back to the start of the polyline for the next step, moving forwards, with no offset or
    // sideways displacement; the polyline stays.
    void Reset();
    // The path, not owned; the offset goes back to zero and the polyline stays as it is.
    void SetSpline(const Spline* spline) {
        m_spline = spline;
        m_offset = {0.0f, 0.0f, 0.0f};
    }
    void SetEndMode(int32_t endMode) { m_endMode = endMode; }
    // Set once the follower reached an end in stop mode; it rests there until Reset.
    bool IsStopped() const { return m_stopped; }
    bool IsForward() const { return m_forward; }
    void SetForward(bool forward) { m_forward = forward; }

    // Builds the polyline: 5 samples per curved segment, 1 per straight one, and in loop mode
    // a closing segment back to the first point.
    void Sample();
    // Moves by step along the polyline, or back onto it when the entity has strayed more than
    // 10 units from the follower and from every segment.
    void Advance(const CVector3& entityPosition, float step);
    // Places the follower at the point of the polyline nearest to point and returns it; a
    // limited search takes only segments within maximum, preferring those near the present
    // place, and leaves the follower off the polyline (index -1) when none is.
    CVector3 FindNearestPoint(const CVector3& point, bool limited, float maximum);
    // Some segment lies closer to point than distance.
    bool IsNear(const CVector3& point, float distance) const;

    // The point on the polyline, moved sideways and by the offset.
    CVector3 GetPosition() const;
    // The unit direction of the last step; zero when it did not move.
    CVector3 GetDirection() const;
    // At right angles to the polyline in the plane of the samples about the follower.
    CVector3 GetSideVector(bool positive) const;
    void MoveSideways(float amount, bool positive);

    int32_t GetSampleCount() const { return m_sampleCount; }
    const CVector3& GetSample(int32_t index) const;
    int32_t GetCurrentIndex() const { return m_currentIndex; }
    float GetDistanceAlong() const { return m_distanceAlong; }
    const CVector3& GetCurrentPoint() const { return m_currentPoint; }
    const CVector3& GetMovement() const { return m_movement; }
    const CVector3& GetOffset() const { return m_offset; }
    float GetLateral() const { return m_lateral; }

private:
    void SampleWhenNeeded();
    void AppendSpan(const SplineSpan& span, bool straight, int32_t pieces);
    void AppendSample(const CVector3& sample);

    // The steps of Advance. SnapBack is true when it put the follower back on the polyline.
    bool SnapBack(const CVector3& entityPosition);
    void StepForwards(float step);
    void StepBackwards(float step);
    void PassEnd();
    void PassStart();
    void PlaceOnCurrentSegment();

    bool IsSample(int32_t index) const { return index >= 0 && index < m_sampleCount; }
    // The unit vector from sample i to the next, or towards sample 0 from the last.
    CVector3 Tangent(int32_t index) const;

    const Spline* m_spline = nullptr;
    int32_t m_endMode = 0;
    bool m_sampled = false;
    bool m_stopped = false;
    bool m_forward = true;
    CVector3 m_currentPoint{0.0f, 0.0f, 0.0f};
    CVector3 m_movement{0.0f, 0.0f, 0.0f};
    CVector3 m_offset{0.0f, 0.0f, 0.0f};
    float m_lateral = 0.0f;
    CVector3 m_samples[kSplineFollowerSamples] = {};
    // From sample i to sample i + 1.
    float m_sampleDistances[kSplineFollowerSamples] = {};
    int32_t m_sampleCount = 0;
    int32_t m_currentIndex = 0;
    float m_distanceAlong = 0.0f;
};
