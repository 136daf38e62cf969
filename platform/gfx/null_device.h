#pragma once
// A device that draws nothing: it keeps its state in memory and counts what it was asked
// to do, so that logic tests and headless runs can observe the frames.
#include <cstdint>

#include "platform/gfx/device.h"

namespace gfx {

class NullDevice final : public Device {
public:
    struct Counters {
        uint32_t scenesBegun = 0;
        uint32_t scenesEnded = 0;
        uint32_t clears = 0;
        uint32_t presents = 0;
        uint32_t resets = 0;
    };

    struct ClearCall {
        uint32_t flags = 0;
        uint32_t colour = 0;
        float z = 0.0f;
        uint32_t stencil = 0;
    };

    NullDevice(const Caps& caps, const PresentParameters& parameters);

    const Caps& GetCaps() const override { return m_caps; }
    const PresentParameters& GetPresentParameters() const override { return m_parameters; }
    SurfaceDesc GetBackBufferDesc() const override;

    os::Result TestCooperativeLevel() const override;
    os::Result Reset(const PresentParameters& parameters) override;

    os::Result BeginScene() override;
    os::Result EndScene() override;
    os::Result Clear(uint32_t flags, uint32_t colour, float z, uint32_t stencil) override;
    os::Result Present() override;

    // Acts as a device whose display was taken away: Present fails as lost until Reset.
    void SimulateLoss() { m_lost = true; }

    const Counters& GetCounters() const { return m_counters; }
    const ClearCall& GetLastClear() const { return m_lastClear; }
    bool IsInScene() const { return m_inScene; }

private:
    Caps m_caps;
    PresentParameters m_parameters;
    Counters m_counters;
    ClearCall m_lastClear;
    bool m_inScene = false;
    bool m_lost = false;
};

// Whether a device could be made with these parameters: a sized back buffer of a known format.
bool ArePresentParametersValid(const PresentParameters& parameters);

}  // namespace gfx
