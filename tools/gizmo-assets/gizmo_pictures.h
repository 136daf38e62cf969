#pragma once
// The two pictures the 2D gizmo cuts its parts from, each 80 by 80 and clear around the parts:
// the move picture's centre knob, right and up arrows and their highlighted twins; the scale
// picture's centre box, arms ending in boxes, their highlighted twins and the plate between them.
#include <cstdint>
#include <vector>

namespace gizmo {

constexpr int kPictureSize = 80;

// PNG files.
std::vector<uint8_t> MovePartsPicture();
std::vector<uint8_t> ScalePartsPicture();

}  // namespace gizmo
