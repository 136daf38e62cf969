/*
 * Works out the box an entity may move in and holds its position against it. GetActiveArea turns
 * the stored record into two corners afresh on each call, since the box can follow a system, the
 * player or the camera. The inside test and the wrap, clamp, bounce and reflect responses start
 * from those corners and go through m_position axis by axis.
 */
#include <algorithm>
#include <cmath>

#include "basics/angles.h"
#include "engine/camera/camera_globals.h"
#include "game/entities/entity.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "game/systems/system.h"
#include "game/systems/system_manager.h"

namespace {

constexpr float kHalfPi = kPi / 2;

float& Axis(CVector3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

CVector3 Half(const CVector3& v) { return v * 0.5f; }

// The first player's offset from where it spawned, or nothing without a player.
CVector3 FirstPlayerDrift() {
    if (!g_pEntityManager) return {0, 0, 0};
    const CEntity* player = g_pEntityManager->FindEntityOfKind(KindNumber(EntityKind::Player), false, 0);
    return player ? player->GetPosition() - player->GetStartPosition() : CVector3{0, 0, 0};
}

}  // namespace

// The steps build on each other: a system's box replaces the record's corners, and the coordinates
// setting then shifts or recentres the result.
void CEntity::GetActiveArea(CVector3& minimum, CVector3& maximum) const {
    const ActiveAreaRecord& area = AreaRecord();
    minimum = area.minimum;
    maximum = area.maximum;
    const CSystem* box =
        (area.areaSystemUID != -1 && g_pSystemManager) ? g_pSystemManager->FindSystem(area.areaSystemUID) : nullptr;
    if (box) {
        // The scale is the full size of the box: position 10 with scale 4 gives 8 to 12.
        minimum = box->GetPosition() - Half(box->GetScale());
        maximum = box->GetPosition() + Half(box->GetScale());
    }
    if (area.coordinates == static_cast<int32_t>(AreaCoordinates::RelativeToPlayer)) {
        const CVector3 drift = FirstPlayerDrift();
        minimum += drift;
        maximum += drift;
    } else if (area.coordinates == static_cast<int32_t>(AreaCoordinates::RelativeToCamera) &&
               g_pCameraPosition) {
        // Only the size is kept, and the camera becomes the centre: corners 2 and 6 with the
        // camera at 10 become 8 and 12.
        const CVector3 halfExtent = Half(maximum - minimum);
        minimum = *g_pCameraPosition - halfExtent;
        maximum = *g_pCameraPosition + halfExtent;
    }
}

[[gnu::hot]] bool CEntity::IsInActiveArea() {
    // Kind 0 sets no limit, so the corners are not needed.
    if (AreaRecord().areaKind == 0) return true;
    CVector3 minimum, maximum;
    GetActiveArea(minimum, maximum);
    for (int axis = 0; axis < 3; ++axis) {
        const float value = Axis(m_position, axis);
        // A position exactly on a border is still inside.
        if (value < Axis(minimum, axis) || value > Axis(maximum, axis)) {
            m_boundaryFlag = 0;
            return false;
        }
    }
    return true;
}

void CEntity::WrapInActiveArea() {
    CVector3 minimum, maximum;
    GetActiveArea(minimum, maximum);
    for (int axis = 0; axis < 3; ++axis) {
        float& value = Axis(m_position, axis);
        // Lands on the opposite border whatever the overshoot: in a box from 0 to 10, -1 becomes
        // 10. The next test then sees 10, which is not beyond the maximum.
        if (value < Axis(minimum, axis)) value = Axis(maximum, axis);
        if (value > Axis(maximum, axis)) value = Axis(minimum, axis);
    }
}

void CEntity::ClampToActiveArea() {
    CVector3 minimum, maximum;
    GetActiveArea(minimum, maximum);
    for (int axis = 0; axis < 3; ++axis) {
        float& value = Axis(m_position, axis);
        // std::clamp requires a minimum that is not above its maximum.
        value = std::clamp(value, Axis(minimum, axis), Axis(maximum, axis));
    }
}

void CEntity::BounceAtActiveArea() {
    m_velocity = -m_velocity;
    ClampToActiveArea();
}

void CEntity::ReflectAtActiveArea() {
    CVector3 minimum, maximum;
    GetActiveArea(minimum, maximum);
    for (int axis = 0; axis < 3; ++axis) {
        const float value = Axis(m_position, axis);
        const float speed = Axis(m_velocity, axis);
        // An axis flips only while the velocity still leads outwards, so an entity on its way back
        // in is not turned again.
        const bool leaving = (value < Axis(minimum, axis) && speed < 0) || (value > Axis(maximum, axis) && speed > 0);
        if (leaving) Axis(m_forward, axis) = -Axis(m_forward, axis);
    }
    // Forward (0, 0, 1) gives a yaw of 0. A flip on y alone does not change it.
    m_rotation.x = kHalfPi - std::atan2(m_forward.z, m_forward.x);
    // Comes last, because the tests above need the position while it is still outside.
    ClampToActiveArea();
}
