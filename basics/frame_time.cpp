/*
 * Takes the frame time from the installed source, or from the framework while that is null.
 */
#include "basics/frame_time.h"

#include "basics/basics_globals.h"
#include "platform/framework/timing.h"

void SetFrameTimeSource(FrameTimeSource source) { g_FrameTimeSource = source; }

float GetFrameTime() { return g_FrameTimeSource ? g_FrameTimeSource() : framework::GetElapsedTime(); }
