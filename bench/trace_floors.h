#pragma once
// The floors of the shooter level: its trace replayed, frame by frame, with nothing of the game.
// A Bullet collision world that only detects (a sphere of each body's radius, moved to the
// body's centre, made when the body first shows and removed when it ends), and a plain sort and
// sweep of the spheres' bounds. Each finds the frame's touching pairs.
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/shooter_trace.h"

namespace bench {

class TraceDetectionFloor {
public:
    explicit TraceDetectionFloor(const ShooterTrace& trace);
    TraceDetectionFloor(const TraceDetectionFloor&) = delete;
    ~TraceDetectionFloor();

    // The next frame of the trace (after the last, the first again); its touching pairs.
    int64_t Frame();

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

class TraceSweepFloor {
public:
    explicit TraceSweepFloor(const ShooterTrace& trace) : m_trace(trace) {}

    // The next frame of the trace (after the last, the first again); its pairs of overlapping
    // bounds whose spheres touch.
    int64_t Frame();

private:
    struct Bounds {
        float low[3], high[3];
        float x, y, z, radius;
    };

    const ShooterTrace& m_trace;
    size_t m_next = 0;
    std::vector<Bounds> m_bounds;
};

}  // namespace bench
