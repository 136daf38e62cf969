/*
 * Moves spheres in straight lines and lists the pairs whose bounding boxes overlap. A call to
 * Frame moves the spheres, rebuilds their boxes, picks the axis of greatest spread, orders m_order
 * by the boxes' lower ends on that axis and sweeps along it. m_order and m_axis carry over between
 * frames, which keeps the sort cheap while the axis stays the same.
 */
#include "bench/sweep_floor.h"

#include <algorithm>
#include <numeric>

namespace bench {

namespace {

// The axis along which the centres spread most, so that the sweep meets the fewest bounds.
int WidestAxis(const std::vector<ActorStart>& spheres) {
    double sum[3] = {}, squares[3] = {};
    for (const ActorStart& s : spheres) {
        const double at[3] = {s.x, s.y, s.z};
        for (int axis = 0; axis < 3; ++axis) {
            sum[axis] += at[axis];
            squares[axis] += at[axis] * at[axis];
        }
    }
    int widest = 0;
    double spread = -1.0;
    for (int axis = 0; axis < 3; ++axis) {
        const double n = static_cast<double>(spheres.size());
        // The mean of the squares less the square of the mean: centres at 0 and 4 give 16/2 - 2*2
        // = 4. With no spheres it is 0, which still beats the starting -1, so axis 0 is chosen.
        const double variance = n > 0 ? squares[axis] / n - (sum[axis] / n) * (sum[axis] / n) : 0.0;
        if (variance > spread) {
            spread = variance;
            widest = axis;
        }
    }
    return widest;
}

}  // namespace

SweepFloor::SweepFloor(const std::vector<ActorStart>& starts)
    : m_spheres(starts), m_bounds(starts.size()), m_order(starts.size()) {
    std::iota(m_order.begin(), m_order.end(), 0u);
}

void SweepFloor::Frame() {
    for (size_t i = 0; i < m_spheres.size(); ++i) {
        ActorStart& s = m_spheres[i];
        s.x += s.vx * kFrameTime;
        s.y += s.vy * kFrameTime;
        s.z += s.vz * kFrameTime;
        m_bounds[i] = {{s.x - kActorRadius, s.y - kActorRadius, s.z - kActorRadius},
                       {s.x + kActorRadius, s.y + kActorRadius, s.z + kActorRadius}};
    }
    const int axis = WidestAxis(m_spheres);
    const auto before = [this, axis](uint32_t a, uint32_t b) { return m_bounds[a].min[axis] < m_bounds[b].min[axis]; };
    // m_axis starts at -1, so the first frame takes the full sort, as does a change of axis.
    if (axis != m_axis) {
        std::sort(m_order.begin(), m_order.end(), before);
        m_axis = axis;
    } else {
        // The order of the last frame is nearly right: an insertion sort only mends it.
        for (size_t i = 1; i < m_order.size(); ++i) {
            const uint32_t moving = m_order[i];
            size_t j = i;
            for (; j > 0 && before(moving, m_order[j - 1]); --j) m_order[j] = m_order[j - 1];
            m_order[j] = moving;
        }
    }
    m_overlaps.clear();
    for (size_t i = 0; i < m_order.size(); ++i) {
        const Bounds& a = m_bounds[m_order[i]];
        for (size_t j = i + 1; j < m_order.size(); ++j) {
            const Bounds& b = m_bounds[m_order[j]];
            // Boxes come in order of their lower ends, so once one starts beyond a's upper end,
            // those after it do too.
            if (b.min[axis] > a.max[axis]) break;
            if (b.min[0] <= a.max[0] && a.min[0] <= b.max[0] && b.min[1] <= a.max[1] && a.min[1] <= b.max[1] &&
                b.min[2] <= a.max[2] && a.min[2] <= b.max[2]) {
                m_overlaps.emplace_back(m_order[i], m_order[j]);
            }
        }
    }
}

}  // namespace bench
