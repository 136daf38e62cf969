/*
 * Keeps lights in fixed slots and works out which of them matter near the camera or an object.
 * Update stores the group filter and rebuilds the nearest list; IsLightRelevant tests against that
 * stored filter, so Update has to run with the wanted group first. Destroy disables a light and
 * frees its used bit, but the object stays in its slot until the manager's destructor deletes it.
 */
#include "engine/graphics/light_manager.h"

#include <algorithm>

#include "basics/error_context.h"
#include "basics/logging.h"
#include "basics/vector_helpers.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/light.h"

ZOVK_TRACE_SOURCE("lightmanager");

namespace {

// The distance of a light out of reach, and the start of the nearest list's distances.
constexpr float kFarAway = 99999.9f;

}  // namespace

// Goes by the pointers and not by the used bits, because a destroyed light still sits in its slot
// and has to be deleted too.
CLightManager::~CLightManager() {
    for (CLight*& light : m_lights) {
        delete light;
        light = nullptr;
    }
}

int32_t CLightManager::ScanLimit() const { return std::clamp(m_slotCount, 0, kLightSlotCount); }

bool CLightManager::PassesGroupFilter(const CLight& light) const {
    return m_groupFilter < 0 || light.GetLevelId() == m_groupFilter;
}

void CLightManager::Update(int32_t groupFilter) {
    ZOVK_TRY("CLightManager::Update");
    m_groupFilter = groupFilter;
    m_nearest.fill(nullptr);
    m_nearestCount = 0;
    std::array<float, kNearestLightCount> distances;
    distances.fill(kFarAway);
    for (int32_t slot = 0; slot < ScanLimit(); ++slot) {
        CLight* light = m_lights[slot];
        if (light == nullptr || !PassesGroupFilter(*light)) continue;
        const CVector3 position = light->GetPosition();
        const float distance = light->GetKind() == kLightDirectional ? 0.0f : DistanceBetween(&position, &CameraTarget);
        // The <= places a tie behind those already listed: with distances 2, 5, 5 a new 5 goes to
        // index 3. An index of 8 means the list is full of lights at least as near, and the new
        // one is passed over.
        int32_t at = 0;
        while (at < m_nearestCount && distances[at] <= distance) ++at;
        if (at < kNearestLightCount) {
            // With three entries last is 3, the free place behind them. With a full list it is 7,
            // so the shift overwrites the farthest light.
            const int32_t last = std::min(m_nearestCount, kNearestLightCount - 1);
            for (int32_t i = last; i > at; --i) {
                m_nearest[i] = m_nearest[i - 1];
                distances[i] = distances[i - 1];
            }
            m_nearest[at] = light;
            distances[at] = distance;
            m_nearestCount = std::min(m_nearestCount + 1, kNearestLightCount);
        }
        // Reached by each light that passes the filter, whether or not it made the nearest list.
        light->ClearDirty();
    }
    ZOVK_END_TRY();
}

bool CLightManager::IsWithinLightRange(const CVector3&, float) const { return false; }

CLight* CLightManager::GetLight(int32_t slot) const {
    return slot >= 0 && slot < kLightSlotCount ? m_lights[slot] : nullptr;
}

CLight* CLightManager::GetUsedLight(int32_t n) const {
    if (n < 0) return nullptr;
    for (int32_t slot = 0; slot < kLightSlotCount; ++slot) {
        if (!m_usedMask[slot]) continue;
        // Counts n down over used slots: with slots 2, 5 and 9 used, n = 1 gives the light of slot
        // 5.
        if (n-- == 0) return m_lights[slot];
    }
    return nullptr;
}

CLight* CLightManager::FindLightByID(int32_t uid) const {
    for (int32_t slot = 0; slot < ScanLimit(); ++slot) {
        // The used bit is not consulted, so a destroyed light below the scan limit can still be
        // found by its id.
        if (m_lights[slot] && m_lights[slot]->GetUID() == uid) return m_lights[slot];
    }
    return nullptr;
}

// The slot that holds the light decides which bit is freed: a stored slot index that
// names another slot must not free a live light's.
bool CLightManager::Destroy(CLight* light) {
    ZOVK_TRY("CLightManager::Destroy");
    if (light == nullptr) return false;
    const auto found = std::find(m_lights.begin(), m_lights.end(), light);
    if (found == m_lights.end()) {
        LogSystemMessage("LightManager cannot find the light to be destroyed.");
        return false;
    }
    const auto slot = static_cast<size_t>(found - m_lights.begin());
    if (!m_usedMask[slot]) {
        ZOVK_STEP("EndTry");
        return false;
    }
    m_usedMask[slot] = false;
    // Must come before the recount below, which would otherwise still see this light as enabled.
    light->Disable();
    // The count ends just past the highest enabled light. With enabled lights in slots 0, 3 and 7,
    // destroying the last leaves a count of 4.
    m_slotCount = 0;
    for (int32_t i = kLightSlotCount - 1; i >= 0; --i) {
        if (m_lights[i] && m_lights[i]->IsEnabled()) {
            m_slotCount = i + 1;
            break;
        }
    }
    ZOVK_END_TRY(false);
    return true;
}

bool CLightManager::IsLightRelevant(const CVector3& position, int32_t slot) const {
    const CLight* light = GetLight(slot);
    if (light == nullptr || !light->IsEnabled() || !light->IsLit() || !PassesGroupFilter(*light)) return false;
    const CVector3 own = light->GetPosition();
    const float distance = DistanceBetween(&own, &position);
    if (distance > light->GetRange() && light->GetKind() != kLightDirectional) return false;
    int32_t nearer = 0;
    for (int32_t other = 0; other < ScanLimit(); ++other) {
        const CLight* rival = m_lights[other];
        if (other == slot || rival == nullptr || !rival->IsEnabled() || !rival->IsLit() || !PassesGroupFilter(*rival)) {
            continue;
        }
        const CVector3 at = rival->GetPosition();
        const float rivalDistance = DistanceBetween(&at, &position);
        // A rival beyond its own range counts as kFarAway, so it does not crowd out a light that
        // reaches the position. Seven nearer rivals still pass; the eighth ends the test.
        if ((rivalDistance > rival->GetRange() ? kFarAway : rivalDistance) < distance && ++nearer >= kNearestLightCount) {
            return false;
        }
    }
    return true;
}

CLight* CLightManager::GetNearest(int32_t index) const {
    return index >= 0 && index < m_nearestCount ? m_nearest[index] : nullptr;
}

bool CLightManager::IsSlotUsed(int32_t slot) const { return slot >= 0 && slot < kLightSlotCount && m_usedMask[slot]; }
