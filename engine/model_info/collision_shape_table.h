#pragma once
// A model's collision shapes: the first, which the physics set-up consults, in place; the
// others, which only a record holding them needs, made when one of them is first written.
#include <array>

#include "basics/out_of_line.h"
#include "engine/model_info/collision_shape.h"

class CollisionShapeTable {
public:
    static constexpr int kCapacity = 16;

    CollisionShapeTable() = default;
    CollisionShapeTable(const CollisionShapeTable&) = delete;
    // Every shape of the source; default shapes past the first when the source made none.
    CollisionShapeTable& operator=(const CollisionShapeTable& source) = default;

    // Shape i below the capacity; reaching one past the first makes them.
    CollisionShape& operator[](int i) { return i == 0 ? m_first : (*m_rest)[i - 1]; }
    // Shapes past the first read as default ones until they are made.
    const CollisionShape& operator[](int i) const { return i == 0 ? m_first : (*m_rest)[i - 1]; }

private:
    CollisionShape m_first;
    OutOfLine<std::array<CollisionShape, kCapacity - 1>> m_rest;
};
