#include "basics/frame_time.h"

#include "platform/framework/timing.h"

namespace {
FrameTimeSource g_FrameTimeSource = nullptr;
}

void SetFrameTimeSource(FrameTimeSource source) { g_FrameTimeSource = source; }

float GetFrameTime() { return g_FrameTimeSource ? g_FrameTimeSource() : framework::GetElapsedTime(); }
