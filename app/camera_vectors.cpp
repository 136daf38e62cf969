/*
 * Defines the four published camera pointers, null until something sets them.
 */
#include "app/camera_vectors.h"

const CVector3* g_pCameraPosition = nullptr;
const CVector3* g_pCameraDirection = nullptr;
const CVector3* g_pCameraLookVector = nullptr;
const CVector3* g_pCameraTarget = nullptr;
