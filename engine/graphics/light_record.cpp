#include <bit>
#include <vector>

#include "basics/data/binary_reader.h"
#include "engine/graphics/light.h"
#include "platform/os/file.h"
#include "platform/os/text.h"

namespace {

// Rotation is stored from this level-map version on, the second casts-shadow byte from the other.
constexpr int32_t kRotationVersion = 35;
constexpr int32_t kCastsShadowVersion = 17;
constexpr int32_t kLongestStoredName = 64;
constexpr int32_t kSlotCount = 256;

class RecordBytes {
public:
    void Int16(int16_t value) { Unsigned(static_cast<uint16_t>(value), 2); }
    void Int32(int32_t value) { Unsigned(static_cast<uint32_t>(value), 4); }
    void Float(float value) { Unsigned(std::bit_cast<uint32_t>(value), 4); }
    void Vector(const CVector3& v) {
        Float(v.x);
        Float(v.y);
        Float(v.z);
    }
    void Byte(uint8_t value) { m_bytes.push_back(value); }
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
    void Unsigned(uint32_t value, int count) {
        for (int i = 0; i < count; ++i) m_bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    std::vector<uint8_t> m_bytes;
};

// The index names a manager slot and its used bit, so one outside the slots is refused.
void ReadSlotIndex(CBinaryReader& reader, int16_t& slotIndex) {
    uint8_t bytes[2];
    if (!reader.ReadBytes(bytes, 2)) return;
    const auto stored = static_cast<int16_t>(bytes[0] | bytes[1] << 8);
    if (stored < 0 || stored >= kSlotCount) {
        reader.LogError(os::FormatNarrow("Light slot index %d is out of range; %d is kept.", stored, slotIndex));
        return;
    }
    slotIndex = stored;
}

}  // namespace

bool CLight::Save(os::File& file) const {
    RecordBytes out;
    const auto length = static_cast<int32_t>(os::Utf16Length(m_name));
    out.Int32(length);
    for (int32_t i = 0; i < length; ++i) out.Int16(static_cast<int16_t>(m_name[i]));
    out.Int32(m_kind);
    out.Int32(m_levelId);
    for (float channel : m_colour) out.Float(channel);
    out.Vector(m_position);
    out.Vector(m_direction);
    out.Vector(m_rotation);
    out.Int16(m_slotIndex);
    for (float value : {m_range, m_falloff, m_innerCone, m_outerCone}) out.Float(value);
    for (uint8_t flag : {m_enabled, m_lit, m_castsShadow, m_spare, m_lit, m_castsShadow}) out.Byte(flag);
    return file.Write(out.Bytes().data(), out.Bytes().size());
}

bool CLight::Load(CBinaryReader& reader, int32_t fileVersion) {
    // Names longer than the field, up to the longest a record is written with, are passed
    // over whole so that the fields after them stay in step.
    reader.ReadCountedString(m_name, StringCountRule::SkipLonger, kLongestStoredName);
    reader.ReadInt32(m_kind);
    reader.ReadInt32(m_levelId);
    for (float& channel : m_colour) reader.ReadFloat(channel);
    reader.ReadVector3(m_position);
    reader.ReadVector3(m_direction);
    if (fileVersion >= kRotationVersion) {
        CVector3 rotation = m_rotation;
        reader.ReadVector3(rotation);
        SetRotation(rotation.x, rotation.y, rotation.z);
    } else {
        // Older maps kept no rotation; the direction stands in for it.
        m_rotation = m_direction;
    }
    ReadSlotIndex(reader, m_slotIndex);
    for (float* value : {&m_range, &m_falloff, &m_innerCone, &m_outerCone}) reader.ReadFloat(*value);
    for (uint8_t* flag : {&m_enabled, &m_lit, &m_castsShadow, &m_spare, &m_lit}) reader.ReadByte(*flag);
    m_castsShadow = 0;
    if (fileVersion >= kCastsShadowVersion) reader.ReadByte(m_castsShadow);
    m_dirty = 1;
    return !reader.IsShort();
}
