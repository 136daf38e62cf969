/*
 * Sets the device's source and destination blend factors as a pair through one helper, which does
 * nothing while there is no device; a blend stays in force until the render states are set again.
 */
#include "engine/gui/gui_blend.h"

#include "platform/framework/device_creation.h"
#include "platform/gfx/device/device.h"
#include "platform/gfx/device/render_state.h"

namespace {

void SetBlend(gfx::Blend source, gfx::Blend destination) {
    gfx::Device* device = framework::GetDevice();
    if (!device) return;
    device->SetRenderState(gfx::RenderState::SrcBlend, static_cast<uint32_t>(source));
    device->SetRenderState(gfx::RenderState::DestBlend, static_cast<uint32_t>(destination));
}

}  // namespace

void SetGuiCopyBlend() { SetBlend(gfx::Blend::One, gfx::Blend::Zero); }
void SetGuiAlphaBlend() { SetBlend(gfx::Blend::SrcAlpha, gfx::Blend::InvSrcAlpha); }
