#pragma once
// The camera the game looks at its world through. It holds the level's camera shots,
// obeys one of them, and once a frame eases towards what that shot asks for, builds the
// view (shaken while a shake runs), hands it to the framework's device, finds its view
// frustum and publishes its vectors (the camera vectors of engine/engine_globals.h).
//
// The game camera derives from it: it adds its own larger shot records through
// AppendCameraShot and, before each Update, sets the target to the tracked point and the
// follow angles from the tracked entity.
#include <cstdint>
#include <deque>
#include <memory>

#include "basics/angles.h"
#include "basics/frustum.h"
#include "basics/vector3.h"
#include "engine/camera/camera_dead_zone.h"
#include "engine/camera/camera_shot.h"
#include "platform/gfx/math/math_matrix.h"

class CCamera {
public:
    CCamera();
    virtual ~CCamera();
    CCamera(const CCamera&) = delete;
    CCamera& operator=(const CCamera&) = delete;

    // One frame of frameTime seconds; *up receives the shot's up vector. snap puts the
    // camera where the shot wants it at once instead of easing there.
    virtual void Update(double frameTime, CVector3* up, bool snap);
    // A new shot with the id, after the others.
    virtual CCameraShot* AddCameraShot(int32_t id);

    // False when the shot is not the camera's; else deletes it (the camera then obeys no
    // shot if it was the active one).
    bool RemoveCameraShot(CCameraShot* shot);
    // The first shot added with the id, or null.
    CCameraShot* FindCameraShot(int32_t id) const;
    // Nothing for an index outside the shots.
    void SelectCameraShot(int32_t index, bool keep);
    // Stops the shake and obeys the shot; unless keep is set, places the camera for it.
    void SetCameraShot(CCameraShot* shot, bool keep);
    int32_t GetCameraShotCount() const { return static_cast<int32_t>(m_shots.size()); }
    // Null outside the shots.
    CCameraShot* GetCameraShot(int32_t index) const {
        return index >= 0 && index < GetCameraShotCount() ? m_shots[index].get() : nullptr;
    }
    CCameraShot* GetActiveShot() const { return m_pActiveShot; }

    // For a shot that tracks its target: target = point + the shot's target offset.
    void SetFollowTarget(const CVector3& point);
    void SetPosition(const CVector3& point) { m_position = point; }
    CVector3* GetPosition() { return &m_position; }
    CVector3* GetTarget() { return &m_target; }
    CVector3* GetDirection() { return &m_direction; }
    // Refreshes the look vector (target - position, not normalised) first.
    CVector3* GetLookVector();
    CVector3* CalculateDirection(CVector3* out) const;
    float GetFieldOfView() const { return m_fieldOfView; }
    const gfx::Matrix& GetViewMatrix() const { return m_viewMatrix; }
    const gfx::Matrix& GetCameraMatrix() const { return m_cameraMatrix; }
    // Yaw, pitch and roll of the view.
    CVector3 GetViewAngles() const { return {m_yaw, m_pitch, m_roll}; }

    // View from position to target with up (0, 1, 0), and its yaw and pitch.
    void BuildViewMatrix();
    // The frustum of the device's view and projection; kept as it was without a device.
    void UpdateFrustum();
    bool IsSphereVisible(const CVector3& centre, float radius) const;
    // Points the published camera vectors at this camera's.
    void PublishVectors();

    // A shake whose strength fades linearly to nothing over its duration. The roll flag
    // is kept; the shake always rolls.
    void StartShake(float severity, float duration, bool roll);
    void StopShake();

    // The game's camera axis switch, for the dead zone of rotating shots.
    void SetAxisSwitch(bool axisSwitch) { m_axisSwitch = axisSwitch; }

protected:
    // Takes the shot after the others; returns it.
    CCameraShot* AppendCameraShot(std::unique_ptr<CCameraShot> shot);

    CVector3 m_target{0.0f, 0.0f, 0.0f};
    CVector3 m_followAngles{0.0f, 0.0f, 0.0f};  // yaw, pitch, roll

private:
    void PlaceForShot(const CCameraShot& shot);
    // Step of the active shot's movement; false when the frame stops here (a spline shot
    // without a path).
    bool MoveForShot(CCameraShot& shot, double frameTime, CVector3& wanted, CVector3& angles);
    void AdvancePath(CCameraShot& shot, double frameTime);
    void Follow(const CCameraShot& shot, double frameTime, CVector3& wanted, CVector3& angles);
    void BuildFrameView(const CCameraShot& shot, const CVector3& up);
    gfx::Vec3 ApplyShake(double frameTime);

    std::deque<std::unique_ptr<CCameraShot>> m_shots;
    CCameraShot* m_pActiveShot = nullptr;
    CVector3 m_position{0.0f, 0.0f, 100.0f};
    float m_currentDistance = 100.0f;
    CVector3 m_direction{0.0f, 0.0f, 0.0f};
    CVector3 m_lookVector{0.0f, 0.0f, 0.0f};
    float m_rate = 5.0f;  // per second, for position and field of view
    float m_fieldOfView = kPi / 4.0f;
    Frustum m_frustum{};
    CameraDeadZone m_deadZone;
    gfx::Matrix m_cameraMatrix;
    gfx::Matrix m_viewMatrix;
    float m_yaw = 0.0f;
    float m_pitch = 0.0f;
    float m_roll = 0.0f;
    float m_shakeTimeLeft = 0.0f;
    float m_shakeSeverity = 0.0f;
    bool m_shakeRoll = false;
    bool m_axisSwitch = false;
};
