#pragma once
// The vectors of the camera that updated last.
#include "basics/vector3.h"

// The camera vectors published for the effect upload and the audio listener: the
// position, direction, look vector and target of the camera that updated last. Null
// before any camera published them and after that camera is gone.
extern const CVector3* g_pCameraPosition;
extern const CVector3* g_pCameraDirection;
extern const CVector3* g_pCameraLookVector;
extern const CVector3* g_pCameraTarget;

// Every global above back to its first value; pointers become null without deleting what they
// point to, tables held by value are emptied.
void ResetCameraGlobals();
