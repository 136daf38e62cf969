#include "engine/physics/physics_pose.h"

#include "platform/gfx/math/math_matrix.h"

physics::Mat34 PoseFromAngles(const CVector3& rotation) {
    // The physics layer's matrices turn column vectors, ours row vectors: its rows are our columns.
    const gfx::Matrix turn = gfx::MatrixRotationYawPitchRoll(rotation.x, rotation.y, rotation.z);
    physics::Mat34 pose;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) pose.rows[row][column] = turn.m[column][row];
    }
    return pose;
}
