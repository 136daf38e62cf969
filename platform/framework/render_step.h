#pragma once
// One frame: the clock moves on, the frame-move and frame-render handlers run, and the
// back buffer is presented.
namespace framework {

// Nothing without a usable device or while rendering is paused; a lost device is reset
// first once it can be. When the frames presented reach the count of the option
// "quitafterframe", WM_CLOSE is queued, so that the game ends along its normal path.
void Render3DEnvironment();

}  // namespace framework
