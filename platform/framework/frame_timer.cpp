#include "platform/framework/frame_timer.h"

namespace framework {

void FrameTimer::SetConstantFrameTime(bool enabled, float secondsPerFrame) {
    m_constant = enabled;
    m_timePerFrame = secondsPerFrame;
}

void FrameTimer::Advance(double now) {
    const bool first = !m_started;
    if (first) {
        m_started = true;
        m_lastReading = now;
        m_fpsStart = now;
    }
    // A reading from before the last one counts as no time.
    const double real = now > m_lastReading ? now - m_lastReading : 0.0;
    m_lastReading = now;

    double step = real;
    if (m_paused) {
        step = 0.0;
    } else if (m_constant) {
        step = m_timePerFrame;
    }
    m_time += step;
    m_elapsed = static_cast<float>(step);

    // The rate counts the frames finished after the first reading of the span.
    if (!first) ++m_fpsFrames;
    const double span = now - m_fpsStart;
    if (span >= 1.0) {
        m_fps = static_cast<float>(m_fpsFrames / span);
        m_fpsStart = now;
        m_fpsFrames = 0;
    }
}

}  // namespace framework
