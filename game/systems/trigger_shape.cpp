/*
 * Places a trigger volume, tests spheres against it, draws its outline and stores which entity it
 * follows. Trigger passes the result of Where into Holds and Render, so the volume moves with its
 * parent without the shape keeping a position itself.
 */
#include "game/systems/trigger_shape.h"

#include "basics/data/binary_reader.h"
#include "basics/data/binary_writer.h"
#include "basics/geometry_queries.h"
#include "engine/graphics/lines.h"
#include "engine/model_info/model_info.h"
#include "engine/model_info/tag_point.h"
#include "engine/models/skinned_model.h"
#include "game/entities/entity.h"

namespace {

constexpr uint32_t kOutlineGreen = 0xFF00FF00;
constexpr uint16_t kSphereRings = 7;
constexpr uint16_t kSphereSegments = 7;
constexpr int32_t kParentFieldsVersion = 31;

}  // namespace

CVector3 TriggerShape::Where(const CVector3& ownPosition) const {
    if (!parent) return ownPosition;
    CVector3 place;
    parent->GetWorldPosition(place);
    // A tag needs an index of 0 or more and a parent with model info; without one the parent's
    // world position stands.
    CTagPoint* tag =
        (parentTag >= 0 && parent->GetModelInfo()) ? parent->GetModelInfo()->GetTagPoint(parentTag) : nullptr;
    if (!tag) return place;
    // A sprite takes precedence over a model, and a parent with neither uses its world position.
    if (parent->GetSprite()) return tag->GetSpritePosition(parent->GetSprite());
    return parent->GetModel() ? tag->GetWorldPosition(parent->GetModel()) : place;
}

bool TriggerShape::Holds(const CVector3& place, const CVector3& point, float pointRadius) const {
    switch (static_cast<TriggerShapeKind>(shape)) {
        case TriggerShapeKind::Sphere:
            return SpheresOverlap(place, radius, point, pointRadius);
        case TriggerShapeKind::Box:
            return SphereTouchesBox(point, pointRadius, place, size);
        default:
            return false;
    }
}

void TriggerShape::Render(const CVector3& place) const {
    if (shape == static_cast<int32_t>(TriggerShapeKind::Sphere)) {
        DrawSphereLines({place.x, place.y, place.z, kOutlineGreen, radius, kSphereRings, kSphereSegments});
        return;
    }
    DrawBoxLines(place.x, place.y, place.z, size.x, size.y, size.z, kOutlineGreen);
}

void TriggerShape::LoadParent(CBinaryReader& file, int32_t mapVersion) {
    // Defaults come first, so a version 30 map, which stores none of this, consumes no bytes and
    // leaves UID and tag at -1. Only the UID is read; the pointer stays null until something sets
    // it.
    parent = nullptr;
    parentUID = parentTag = -1;
    spare = 0;
    if (mapVersion < kParentFieldsVersion) return;
    file.ReadInt32(parentUID);
    file.ReadInt32(parentTag);
    file.ReadInt32(spare);
}

void TriggerShape::SaveParent(CBinaryWriter& file) const {
    file.WriteInt32(parentUID);
    file.WriteInt32(parentTag);
    file.WriteInt32(spare);
}
