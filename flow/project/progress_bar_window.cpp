/*
 * Shows loading progress as a bar on the device and as a percentage on stderr when that is a
 * terminal. Construction draws the empty bar at once, and each Step then advances the position and
 * refreshes both outputs.
 */
#include "flow/project/progress_bar_window.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "platform/gfx/device/device.h"

ProgressBarWindow::ProgressBarWindow(gfx::Device* device) : m_device(device), m_terminal(isatty(STDERR_FILENO) != 0) {
    DrawBar();
}

ProgressBarWindow::~ProgressBarWindow() {
    // Nothing has been printed before the first Step, so there is no line to end at position 0.
    if (m_terminal && m_position > 0) std::fputs("\n", stderr);
}

void ProgressBarWindow::Step() {
    // Steps beyond kSteps leave the bar full.
    m_position = std::min(m_position + 1, kSteps);
    Show();
    DrawBar();
}

void ProgressBarWindow::Show() const {
    if (!m_terminal) return;
    std::fprintf(stderr, "\rLoading project: %3d%%", m_position * 100 / kSteps);
    std::fflush(stderr);
}

// Loading runs between frames, so the bar is cleared into the back buffer and presented at
// once; the viewport the frame renderer set is put back.
void ProgressBarWindow::DrawBar() const {
    if (!m_device) return;
    const gfx::SurfaceDesc backBuffer = m_device->GetBackBufferDesc();
    const uint32_t height = std::min(kBarHeight, backBuffer.height);
    if (backBuffer.width == 0 || height == 0) return;
    gfx::Viewport saved{};
    const bool restore = os::Succeeded(m_device->GetViewport(&saved));
    const uint32_t top = backBuffer.height - height;
    m_device->SetViewport(gfx::Viewport{0, top, backBuffer.width, height, 0.0f, 1.0f});
    m_device->Clear(gfx::kClearTarget, kTrackColour, 1.0f, 0);
    const uint64_t width = backBuffer.width;
    // Multiplied in 64 bits before dividing, which avoids overflow and early rounding: 1280 pixels
    // at position 9 give 1280 * 9 / 45 = 256.
    const uint32_t filled = static_cast<uint32_t>(width * static_cast<uint64_t>(m_position) / kSteps);
    if (filled > 0) {
        m_device->SetViewport(gfx::Viewport{0, top, filled, height, 0.0f, 1.0f});
        m_device->Clear(gfx::kClearTarget, kFillColour, 1.0f, 0);
    }
    if (restore) m_device->SetViewport(saved);
    m_device->Present();
}
