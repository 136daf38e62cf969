/*
 * Makes a model's tag table on first access and copies tables between models.
 */
#include "engine/model_info/tag_point_table.h"

#include <algorithm>

CTagPoint* TagPointTable::Points() {
    if (!m_points) {
        m_points = std::make_unique<CTagPoint[]>(kCapacity);
        for (int i = 0; i < kCapacity; ++i) m_points[i].m_owner = m_owner;
    }
    return m_points.get();
}

void TagPointTable::CopyFrom(const TagPointTable& source) {
    if (!source.m_points) {
        m_points.reset();
        return;
    }
    CTagPoint* points = Points();
    // Copies owner and cache too, so the loop below must follow.
    std::copy_n(source.m_points.get(), kCapacity, points);
    for (int i = 0; i < kCapacity; ++i) {
        points[i].m_owner = m_owner;
        // A null container alone forces a new search.
        points[i].m_cachedContainer = nullptr;
    }
}
