/*
 * Inverts a view matrix to read the eye's forward axis from its third row, and scales random draws
 * into a small rotation; neither function keeps state.
 */
#include "engine/camera/camera_view.h"

#include <cmath>
#include <optional>

#include "platform/os/crt_random.h"

bool YawPitchOfView(const gfx::Matrix& view, float* yaw, float* pitch) {
    const std::optional<gfx::Matrix> inverse = gfx::MatrixInverse(view);
    if (!inverse) return false;
    const auto& m = inverse->m;  // m[i - 1][j - 1] is Mij
    *yaw = std::atan2(m[2][0], m[2][2]);
    *pitch = -std::atan2(m[2][1], std::sqrt(m[2][0] * m[2][0] + m[2][2] * m[2][2]));
    return true;
}

gfx::Matrix ShakeRotation(float severity, float timeLeft, int r1, int r2, int r3) {
    const auto offset = [&](int r) {
        // With severity 2 and 0.5 left, a draw of 32767 gives 0.5 x 2 x 0.5 = 0.5 radians, a draw
        // of 0 gives -0.5.
        return (static_cast<float>(r) / static_cast<float>(os::kRandMax) - 0.5f) * severity * timeLeft;
    };
    return gfx::MatrixRotationYawPitchRoll(offset(r3), offset(r2) * 0.5f, offset(r1));
}
