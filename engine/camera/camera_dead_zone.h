#pragma once
// The dead zone of a rotating camera shot: the camera keeps its settled angles while the
// followed angles stay within the shot's tolerances of what the camera shows, catches up
// with them once they leave, and settles again when it has nearly caught up.
#include "basics/vector3.h"

struct CameraDeadZone {
    bool catchingUp = false;
    CVector3 settled{0.0f, 0.0f, 0.0f};
};

struct CameraDeadZoneInputs {
    CVector3 rotation;    // the shot's rotation (yaw, pitch, roll)
    CVector3 tolerance;   // its rotation threshold
    CVector3 follow;      // the followed angles
    CVector3 viewAngles;  // the angles of the view set last frame
    CVector3 direction;   // the camera's direction of last frame
    // The game's camera axis switch: roll stands in for pitch in the settling tests.
    bool axisSwitch = false;
};

// Updates the zone and returns the shot's rotation turned by the followed angles while
// catching up, else by the settled angles (each component wrapped).
CVector3 ApplyCameraDeadZone(const CameraDeadZoneInputs& in, CameraDeadZone& zone);
