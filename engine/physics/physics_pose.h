#pragma once
// Poses for the physics layer from the engine's angle triples.
#include "basics/vector3.h"
#include "platform/physics/pose.h"

// The yaw-pitch-roll rotation as the physics layer's pose, at the origin.
physics::Mat34 PoseFromAngles(const CVector3& rotation);
