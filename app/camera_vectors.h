#pragma once
// The camera vectors published for the effect upload and the audio listener: the
// position, direction, look vector and target of the camera that updated last. Null
// before any camera published them and after that camera is gone.
#include "app/vector3.h"

extern const CVector3* g_pCameraPosition;
extern const CVector3* g_pCameraDirection;
extern const CVector3* g_pCameraLookVector;
extern const CVector3* g_pCameraTarget;
