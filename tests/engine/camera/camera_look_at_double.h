#pragma once
// Stands in for the sprites' view setter: records the camera's calls and answers the view
// angles the test chooses.
#include <vector>

#include "engine/graphics/camera_look_at.h"

namespace zovk::test {

struct LookAtCall {
    CVector3 eye;
    CVector3 target;
    CVector3 up;
};

std::vector<LookAtCall>& LookAtCalls();
// What GetCameraLookAtAngles answers.
CVector3& LookAtAngles();
void ResetLookAt();

}  // namespace zovk::test
