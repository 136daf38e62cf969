#pragma once
// Full-screen image effects after the scene. The scene is drawn into up to three
// screen-sized targets (colour, normal, position); the level's chain of steps then runs one
// effect after another, each reading the picture the last one wrote, and the last picture is
// drawn to the back buffer as one screen quad. An empty chain leaves the scene on the back
// buffer directly.
#include <cstdint>
#include <string>

#include "platform/gfx/device/device.h"
#include "platform/gfx/math/math_vector.h"
#include "platform/gfx/resources/surface_desc.h"
#include "platform/os/result_code.h"

constexpr int32_t kPostProcessEffectCount = 32;
constexpr int32_t kPostProcessEffectNameCapacity = 128;
constexpr int32_t kMaxPostProcessSteps = 16;

struct PostProcessStep {
    gfx::Vec4 parameter0{0.0f, 0.0f, 0.0f, 0.0f};
    gfx::Vec4 parameter1{0.0f, 0.0f, 0.0f, 0.0f};
    int32_t effectIndex = 0;
};

void ClearPostProcessChain();
// Each parameter comes as two pairs of floats. A step past the sixteenth is not added, nor
// one whose index names no effect of the table (outside 0..31, or a free entry).
void AddPostProcessStep(int32_t effectIndex, float p0x, float p0y, float p0z, float p0w, float p1x, float p1y,
                        float p1z, float p1w);
int32_t GetPostProcessStepCount();
// Null outside 0 .. the step count - 1.
const PostProcessStep* GetPostProcessStep(int32_t index);
// The index of the first effect of the table whose name equals name ignoring case; -1.
int32_t FindPostProcessEffect(const char16_t* name);

// Device hooks of the frame renderer's callbacks. Create fails when "scene.fx" or any
// effect of the table does not load, and then names that file in failedFile when given one;
// Lost releases every default-pool texture and the back buffer kept by BeginPostProcessScene,
// so that the device can be reset.
os::Result PostProcessCreate(gfx::Device& device, const gfx::SurfaceDesc& backBuffer,
                             std::u16string* failedFile = nullptr);
os::Result PostProcessReset(gfx::Device& device, const gfx::SurfaceDesc& backBuffer);
void PostProcessLost();
void PostProcessDestroy();

// Frame hooks, used only while the chain has steps. Begin clears the back buffer and keeps
// it (a back buffer still kept from a frame that never reached End is released first);
// BindPostProcessSceneTargets binds the first scene pass's targets and clears them;
// EndPostProcessScene runs the chain and draws its last picture to the back buffer inside a
// scene that the frame renderer ends; without a kept back buffer it draws nothing there.
void BeginPostProcessScene(gfx::Device& device);
void BindPostProcessSceneTargets(gfx::Device& device);
void EndPostProcessScene(gfx::Device& device);
