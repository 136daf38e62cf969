/*
 * Reads one stored collision shape in field order and checks for a short file only at the end, so
 * a failed load does not restore earlier values.
 */
#include "engine/model_info/collision_shape.h"

namespace {

// Space once kept for names, 32 UTF-16 units.
constexpr size_t kOldNameBlockBytes = 64;

}  // namespace

bool CollisionShape::Load(CBinaryReader& file, int32_t recordVersion) {
    file.ReadInt32(m_primitive);
    file.ReadVector3(m_offset);
    file.ReadVector3(m_rotation);
    if (recordVersion == 0) file.Skip(kOldNameBlockBytes);
    file.ReadVector3(m_scale);
    if (recordVersion == 0) file.Skip(kOldNameBlockBytes);
    file.ReadInt32(m_keptValue);
    return !file.IsShort();
}
