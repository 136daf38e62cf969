#pragma once
// The physics runtime's SDK object, over Bullet: it owns the scenes and the remote debugger.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/remote_debugger.h"
#include "platform/physics/scene.h"

namespace physics {

// The runtime's version (2.8.1). A request for another major or minor version gets no SDK.
constexpr uint32_t kSDKVersion = 0x02080100;

// The SDK descriptor's words in their order. They are kept as given: Bullet has no hardware
// pages, cooker threads, GPU heap or mesh cache to apply them to.
struct SDKDescriptor {
    uint32_t hardwarePageSize;
    uint32_t hardwarePageMax;
    uint32_t hardwareConvexMax;
    uint32_t cookerThreadMask;
    uint32_t flags;
    uint32_t gpuHeapSize;
    uint32_t meshCacheSize;
};

class SDK {
public:
    // Releases the scenes still alive.
    ~SDK();
    SDK(const SDK&) = delete;
    SDK& operator=(const SDK&) = delete;

    const SDKDescriptor& Descriptor() const { return m_descriptor; }
    // Always offered; it never connects.
    RemoteDebugger* GetRemoteDebugger() { return &m_remoteDebugger; }

    // Null when the scene cannot be made.
    Scene* CreateScene(const SceneDescriptor& descriptor);
    // Releases a scene of this SDK; any other pointer (null, or released already) is ignored.
    void ReleaseScene(Scene* scene);
    size_t SceneCount() const { return m_scenes.size(); }

private:
    friend SDK* CreateSDK(uint32_t version, const SDKDescriptor& descriptor);
    explicit SDK(const SDKDescriptor& descriptor) : m_descriptor(descriptor) {}

    SDKDescriptor m_descriptor;
    RemoteDebugger m_remoteDebugger;
    std::vector<std::unique_ptr<Scene>> m_scenes;
};

// Null when the version is not the runtime's or the SDK cannot be made.
SDK* CreateSDK(uint32_t version, const SDKDescriptor& descriptor);
// Null is ignored.
void ReleaseSDK(SDK* sdk);

}  // namespace physics
