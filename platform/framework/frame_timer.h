#pragma once
// The clock of the frames: the application time, the elapsed time of the frame (fixed
// while constant frame time is on, nothing while paused) and the frames per second.
#include <cstdint>

namespace framework {

class FrameTimer {
public:
    // The time per frame is kept even while constant frame time is off.
    void SetConstantFrameTime(bool enabled, float secondsPerFrame);
    bool IsConstantFrameTime() const { return m_constant; }
    float GetTimePerFrame() const { return m_timePerFrame; }

    void SetPaused(bool paused) { m_paused = paused; }
    bool IsPaused() const { return m_paused; }

    // Starts the next frame; now is a monotonic reading in seconds. The first frame lasts
    // nothing unless constant frame time is on.
    void Advance(double now);

    double GetTime() const { return m_time; }
    float GetElapsedTime() const { return m_elapsed; }
    // Worked out over about a second of readings; 0 until then.
    float GetFramesPerSecond() const { return m_fps; }

private:
    bool m_constant = false;
    float m_timePerFrame = 0.0333f;
    bool m_paused = false;
    bool m_started = false;
    double m_lastReading = 0.0;
    double m_time = 0.0;
    float m_elapsed = 0.0f;
    double m_fpsStart = 0.0;
    uint32_t m_fpsFrames = 0;
    float m_fps = 0.0f;
};

}  // namespace framework
