#pragma once
// Positions, directions and velocities of the 3D sound calculation, in the game's
// left-handed world (x right, y up, z forward).
namespace audio {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

}  // namespace audio
