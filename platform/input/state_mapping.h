#pragma once
// SDL's controller values in the units of the DirectInput and XInput roles.
#include <cstdint>

namespace input::detail {

// An axis from SDL's -32768..32767 onto min..max, rounded to the nearest value.
int32_t ScaleAxis(int16_t value, int32_t min, int32_t max);

// SDL's hat bits as a point-of-view angle in hundredths of degrees clockwise from up;
// kPovCentred when centred. Contradictory bits (up and down) cancel.
uint32_t PovOfHat(uint8_t hat);

// A trigger from SDL's 0..32767 onto 0..255.
uint8_t TriggerByte(int16_t value);

// SDL's vertical stick axes grow downwards, XInput's upwards.
int16_t FlipVertical(int16_t value);

}  // namespace input::detail
