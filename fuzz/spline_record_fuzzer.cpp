// A spline record of the level map. The loaded path is then measured, sampled in each end mode
// and ridden to both ends, as the camera and the followers use what a map gives them.
#include <cstdint>

#include "basics/data/binary_reader.h"
#include "fuzz/fuzz_support.h"
#include "game/systems/spline.h"
#include "game/systems/spline_follower.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CBinaryReader in(fuzz::Input(data, size));
    Spline spline;
    spline.Load(in);
    spline.ComputeSegmentLengths();
    for (SplineEnd end : {SplineEnd::Stop, SplineEnd::Loop, SplineEnd::Reverse, SplineEnd::Repeat}) {
        CSplineFollower follower;
        follower.SetSpline(&spline);
        follower.SetEndMode(static_cast<int32_t>(end));
        follower.MoveSideways(1.0f, true);
        for (int step = 0; step < 400; ++step) follower.Advance(follower.GetPosition(), 1.0f);
        follower.SetForward(!follower.IsForward());
        for (int step = 0; step < 400; ++step) follower.Advance(follower.GetPosition(), 1.0f);
        follower.FindNearestPoint(spline.GetPoint(0), true, 10.0f);
        follower.Advance(spline.GetPoint(1), 1.0f);
    }
    return 0;
}
