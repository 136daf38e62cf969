#pragma once
// The progress of loading a project: 45 steps, drawn by the device as a bar along the
// bottom of the window and shown on a terminal as a line that is rewritten at each step.
#include <cstdint>

#include "platform/framework/device_creation.h"

namespace gfx {
class Device;
}

class ProgressBarWindow {
public:
    static constexpr int32_t kSteps = 45;
    // As high as a horizontal scroll bar.
    static constexpr uint32_t kBarHeight = 17;
    static constexpr uint32_t kTrackColour = 0xFFE6E6E6;
    static constexpr uint32_t kFillColour = 0xFF06B025;

    // Without a device only the terminal shows the progress.
    explicit ProgressBarWindow(gfx::Device* device = framework::GetDevice());
    // The line is ended when the progress goes.
    ~ProgressBarWindow();
    ProgressBarWindow(const ProgressBarWindow&) = delete;
    ProgressBarWindow& operator=(const ProgressBarWindow&) = delete;

    void Step();
    int32_t GetPosition() const { return m_position; }

private:
    void Show() const;
    void DrawBar() const;

    gfx::Device* m_device = nullptr;
    int32_t m_position = 0;
    bool m_terminal = false;
};
