#pragma once
// The last value worked out from an object's rotation and rotation offset, kept because most
// objects keep their angles from one frame to the next and each turn by angles costs three sines,
// three cosines and a matrix. The angles are compared bit for bit, so a kept value is exactly
// the one that would be worked out again.
#include <cstring>

#include "basics/vector3.h"

template <typename Value>
class LastTurn {
public:
    template <typename Make>
    const Value& Get(const CVector3& rotation, const CVector3& offset, Make make) {
        if (!m_set || !SameBits(rotation, m_rotation) || !SameBits(offset, m_offset)) {
            m_value = make();
            m_rotation = rotation;
            m_offset = offset;
            m_set = true;
        }
        return m_value;
    }

private:
    static bool SameBits(const CVector3& a, const CVector3& b) {
        const float left[3] = {a.x, a.y, a.z};
        const float right[3] = {b.x, b.y, b.z};
        return std::memcmp(left, right, sizeof left) == 0;
    }

    Value m_value{};
    CVector3 m_rotation{0, 0, 0};
    CVector3 m_offset{0, 0, 0};
    bool m_set = false;
};
