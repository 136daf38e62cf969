#pragma once
// The lowest floor of the frame benchmark, the work's physical limit: the spheres moved by
// their own motion and their overlapping bounds found by a sort and sweep along the axis they
// spread most along, in plain C++.
#include <cstdint>
#include <utility>
#include <vector>

#include "bench/frame_world.h"

namespace bench {

class SweepFloor {
public:
    explicit SweepFloor(const std::vector<ActorStart>& starts);

    // One frame of the same motion.
    void Frame();
    // The pairs of overlapping bounds the last step found, by index.
    const std::vector<std::pair<uint32_t, uint32_t>>& Overlaps() const { return m_overlaps; }

private:
    struct Bounds {
        float min[3], max[3];
    };

    std::vector<ActorStart> m_spheres;
    std::vector<Bounds> m_bounds;
    std::vector<uint32_t> m_order;  // by the bounds' least value on the axis, kept from frame to frame
    int m_axis = -1;
    std::vector<std::pair<uint32_t, uint32_t>> m_overlaps;
};

}  // namespace bench
