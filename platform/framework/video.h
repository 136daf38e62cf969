#pragma once
// SDL's video system, falling back to its offscreen driver where no display exists.
namespace framework::detail {

// True when video runs (again calls do nothing).
bool StartVideo();
void StopVideo();

// Whether the running driver draws on a desktop that can also show message boxes.
bool IsDesktopVideo();

}  // namespace framework::detail
