#pragma once
// The statistics lines the game logs and draws, in plain ASCII. Both are empty without a
// device and with the option "nostats".
#include <string>

namespace framework {

// "60.00 fps, 1280x720 X8R8G8B8, vsync off"; without the frame rate when not asked for.
std::string GetFrameStats(bool includeFps = true);
// "HAL (hardware vp): Null device": device type, vertex processing, adapter.
std::string GetDeviceStats();

}  // namespace framework
