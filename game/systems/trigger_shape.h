#pragma once
// The sphere or box of a trigger or checkpoint: where it is (its own position, or that of the
// entity it follows and that entity's tag point), what lies inside it, and its outline.
#include <cstdint>

#include "basics/vector3.h"

class CBinaryReader;
class CBinaryWriter;
class CEntity;

enum class TriggerShapeKind : int32_t { Sphere = 0, Box = 1 };

struct TriggerShape {
    int32_t shape = 0;  // TriggerShapeKind
    CVector3 size{10, 10, 10};
    float radius = 10.0f;
    CEntity* parent = nullptr;  // cleared when the entity goes
    int32_t parentUID = -1;
    int32_t parentTag = -1;
    int32_t spare = 0;

    // The own position, or the followed entity's world position or tag point.
    CVector3 Where(const CVector3& ownPosition) const;
    // Whether a sphere of the radius at the point touches the shape at its place.
    bool Holds(const CVector3& place, const CVector3& point, float pointRadius) const;
    // The outline in green into 3D line buffer 0.
    void Render(const CVector3& place) const;
    // The stored parent fields of map version 31 and later; earlier maps follow nothing.
    void LoadParent(CBinaryReader& file, int32_t mapVersion);
    void SaveParent(CBinaryWriter& file) const;
};
