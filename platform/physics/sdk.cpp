/*
 * Makes and frees the SDK object, which holds its scenes in a list until they are released or it
 * is destroyed itself.
 */
#include "platform/physics/sdk.h"

#include <algorithm>
#include <new>

namespace physics {

namespace {

// The bug-fix part of a version does not change the interface.
constexpr uint32_t InterfaceVersion(uint32_t version) { return version >> 16; }

}  // namespace

SDK::~SDK() = default;

Scene* SDK::CreateScene(const SceneDescriptor& descriptor) {
    try {
        // The unique_ptr owns the scene before the list grows, so a failed growth frees it.
        m_scenes.push_back(std::unique_ptr<Scene>(new Scene(descriptor)));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return m_scenes.back().get();
}

void SDK::ReleaseScene(Scene* scene) {
    // Compares addresses without reading through scene, which may be null or already released.
    const auto owned = [scene](const std::unique_ptr<Scene>& candidate) { return candidate.get() == scene; };
    const auto found = std::find_if(m_scenes.begin(), m_scenes.end(), owned);
    if (found != m_scenes.end()) m_scenes.erase(found);
}

SDK* CreateSDK(uint32_t version, const SDKDescriptor& descriptor) {
    // 0x02080100 shifts down to 0x0208, so 0x02080300 is accepted and 0x02090000 refused.
    if (InterfaceVersion(version) != InterfaceVersion(kSDKVersion)) return nullptr;
    return new (std::nothrow) SDK(descriptor);
}

void ReleaseSDK(SDK* sdk) { delete sdk; }

}  // namespace physics

