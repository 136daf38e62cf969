#pragma once
// A model's collision shapes: the first, which the physics set-up consults, in place; the
// others, which only a record holding them needs, made when one of them is first written.
#include <memory>

#include "Halvorn/Hvn/ModelInfo/collision_shape.h"

class CollisionShapeTable {
public:
    static constexpr int kCapacity = 16;

    CollisionShapeTable() = default;
    CollisionShapeTable(const CollisionShapeTable&) = delete;
    // Every shape of the source; default shapes past the first when the source made none.
    CollisionShapeTable& operator=(const CollisionShapeTable& source);

    // Shape i below the capacity; reaching one past the first makes them.
    CollisionShape& operator[](int i) { return i == 0 ? m_first : Rest()[i - 1]; }
    // Shapes past the first read as default ones until they are made.
    const CollisionShape& operator[](int i) const;

private:
    CollisionShape* Rest();

    CollisionShape m_first;
    std::unique_ptr<CollisionShape[]> m_rest;
};
