/*
 * Loads a tag point field by field in file order; shortness is checked only at the end, so false
 * can leave some fields changed.
 */
#include "Halvorn/Hvn/ModelInfo/tag_point.h"

bool CTagPoint::Load(CBinaryReader& file) {
    file.ReadCountedString(m_name, StringCountRule::Refuse);
    file.ReadInt32(m_type);
    file.ReadVector3(m_position);
    file.ReadVector3(m_rotation);
    file.ReadInt32(m_bone);
    file.ReadInt32(m_keptValue);
    file.ReadUInt32(m_vertexIndex);
    file.ReadUInt32(m_faceIndex);
    file.ReadInt32(m_meshContainerNumber);
    m_cachedContainer = nullptr;
    return !file.IsShort();
}
