/*
 * Writes a spline to its binary record and reads it back. The record has no field tags, so Save
 * and Load must keep exactly the same order and widths. Points and segment lengths are two
 * separate runs that share one count.
 */
#include <algorithm>

#include "game/systems/spline.h"

namespace {

// Each stored point is three floats and its segment length one more.
constexpr size_t kStoredPointBytes = 12;
constexpr size_t kStoredLengthBytes = 4;

}  // namespace

bool Spline::Save(CBinaryWriter& file) const {
    file.WriteInt32(m_uid);
    const int32_t nameLength = StoredNameLength();
    file.WriteInt32(nameLength);
    file.WriteFixedName(m_name, static_cast<size_t>(nameLength));
    file.WriteInt32(m_pointCount);
    for (int32_t i = 0; i < m_pointCount; ++i) file.WriteVector3(m_points[i]);
    for (int32_t i = 0; i < m_pointCount; ++i) file.WriteFloat(m_segmentLengths[i]);
    file.WriteInt32(m_mode);
    file.WriteByte(m_renderInGame);
    file.WriteFloat(m_lineWidth);
    for (float channel : m_colour) file.WriteFloat(channel);
    return true;
}

// The reads are not checked one by one; only the final result tells whether the bytes ran out, so
// a false return can leave the spline partly filled.
bool Spline::Load(CBinaryReader& file) {
    file.ReadInt32(m_uid);
    file.ReadCountedString(m_name, StringCountRule::Refuse);
    LoadPoints(file);
    file.ReadInt32(m_mode);
    file.ReadByte(m_renderInGame);
    file.ReadFloat(m_lineWidth);
    for (float& channel : m_colour) file.ReadFloat(channel);
    m_active = 1;
    return !file.IsShort();
}

void Spline::LoadPoints(CBinaryReader& file) {
    int32_t stored = 0;
    file.ReadCount(stored, kStoredPointBytes + kStoredLengthBytes);
    const int32_t kept = std::min(stored, kSplinePoints);
    const size_t passedOver = static_cast<size_t>(stored - kept);
    if (passedOver > 0) file.LogError("Spline: only the first 64 points are kept.");
    for (int32_t i = 0; i < kept; ++i) file.ReadVector3(m_points[i]);
    // Of 70 stored points 64 are kept, so 6 * 12 = 72 bytes are passed over here and 6 * 4 = 24
    // after the lengths. Without both skips the fields that follow would be read from the wrong
    // place.
    file.Skip(passedOver * kStoredPointBytes);
    for (int32_t i = 0; i < kept; ++i) file.ReadFloat(m_segmentLengths[i]);
    file.Skip(passedOver * kStoredLengthBytes);
    m_pointCount = kept;
}

int32_t Spline::StoredNameLength() const {
    // The search returns the array's end when there is no terminator, so a name that fills the
    // whole array is stored with length 0.
    const int32_t length = static_cast<int32_t>(std::find(m_name, m_name + kGameObjectNameUnits, u'\0') - m_name);
    return length < kGameObjectNameUnits ? length : 0;
}
