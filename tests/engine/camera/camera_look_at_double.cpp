/*
 * Defines the two global view functions the camera calls, backed by function-local statics. These
 * outlive a test, so ResetLookAt must run before each one to drop old calls and angles.
 */
#include "tests/engine/camera/camera_look_at_double.h"

namespace zovk::test {

std::vector<LookAtCall>& LookAtCalls() {
    static std::vector<LookAtCall> calls;
    return calls;
}

CVector3& LookAtAngles() {
    static CVector3 angles(0.0f, 0.0f, 0.0f);
    return angles;
}

void ResetLookAt() {
    LookAtCalls().clear();
    LookAtAngles() = CVector3(0.0f, 0.0f, 0.0f);
}

}  // namespace zovk::test

bool SetCameraLookAt(const CVector3& eye, const CVector3& target, const CVector3& up) {
    zovk::test::LookAtCalls().push_back({eye, target, up});
    return true;
}

CVector3 GetCameraLookAtAngles() { return zovk::test::LookAtAngles(); }
