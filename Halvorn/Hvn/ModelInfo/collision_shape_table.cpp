/*
 * Assignment copies the tail only when the source has one, and const reads never make it.
 */
#include "Halvorn/Hvn/ModelInfo/collision_shape_table.h"

#include <algorithm>

CollisionShapeTable& CollisionShapeTable::operator=(const CollisionShapeTable& source) {
    if (this == &source) return *this;
    m_first = source.m_first;
    if (source.m_rest) {
        // Rest makes the tail if there is none; an existing one is reused and its 15 shapes
        // overwritten.
        std::copy_n(source.m_rest.get(), kCapacity - 1, Rest());
    } else {
        m_rest.reset();
    }
    return *this;
}

const CollisionShape& CollisionShapeTable::operator[](int i) const {
    static const CollisionShape kDefault;
    if (i == 0) return m_first;
    return m_rest ? m_rest[i - 1] : kDefault;
}

CollisionShape* CollisionShapeTable::Rest() {
    if (!m_rest) m_rest = std::make_unique<CollisionShape[]>(kCapacity - 1);
    return m_rest.get();
}
