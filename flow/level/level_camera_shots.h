#pragma once
// The game camera's shots of one level: bound to their path splines and tracked entities when
// the level is prepared, and the level's starting shot made active when it starts.
#include <cstdint>

class CCamera;
class CCameraShot;

// Each shot of the level takes its spline path and tracked entity and is placed once; the
// active shot is then the level's first starting shot, or the one active before.
void BindLevelCameraShots(CCamera& camera, int32_t levelId);
// The first shot of the level with its start flag set; null when none.
CCameraShot* FindStartingShot(const CCamera& camera, int32_t levelId);
// The level's starting shot becomes active from its first frame and sets the view; without
// one nothing changes.
void StartLevelCameraShot(CCamera& camera, int32_t levelId);
