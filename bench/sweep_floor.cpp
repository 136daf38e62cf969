#include "bench/sweep_floor.h"

#include <numeric>

namespace bench {

SweepFloor::SweepFloor(const std::vector<ActorStart>& starts) : m_spheres(starts), m_bounds(starts.size()), m_order(starts.size()) {
    std::iota(m_order.begin(), m_order.end(), 0u);
}

void SweepFloor::Step() {
    for (size_t i = 0; i < m_spheres.size(); ++i) {
        ActorStart& s = m_spheres[i];
        s.x += s.vx * kFrameTime;
        s.y += s.vy * kFrameTime;
        s.z += s.vz * kFrameTime;
        m_bounds[i] = {{s.x - kActorRadius, s.y - kActorRadius, s.z - kActorRadius},
                       {s.x + kActorRadius, s.y + kActorRadius, s.z + kActorRadius}};
    }
    // The order of the last frame is nearly right: an insertion sort only mends it.
    for (size_t i = 1; i < m_order.size(); ++i) {
        const uint32_t moving = m_order[i];
        size_t j = i;
        for (; j > 0 && m_bounds[m_order[j - 1]].min[0] > m_bounds[moving].min[0]; --j) m_order[j] = m_order[j - 1];
        m_order[j] = moving;
    }
    m_overlaps.clear();
    for (size_t i = 0; i < m_order.size(); ++i) {
        const Bounds& a = m_bounds[m_order[i]];
        for (size_t j = i + 1; j < m_order.size(); ++j) {
            const Bounds& b = m_bounds[m_order[j]];
            if (b.min[0] > a.max[0]) break;
            if (b.min[1] <= a.max[1] && a.min[1] <= b.max[1] && b.min[2] <= a.max[2] && a.min[2] <= b.max[2]) {
                m_overlaps.emplace_back(m_order[i], m_order[j]);
            }
        }
    }
}

}  // namespace bench
