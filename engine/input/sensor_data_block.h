#pragma once
// The block of 29 pointers into the input state that the sensor library writes touch and
// mouse input through: 0 and 1 the left-button press position of the frame mouse state,
// 2 and 3 its position, 4 its left-button byte; 5 to 12 the touch-down points, 13 to 20
// the current points and 21 to 28 the state words of touch slots 0 to 7.
#include <span>

void FillSensorDataBlock(std::span<void*, 29> block);
