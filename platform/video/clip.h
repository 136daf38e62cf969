#pragma once
// One open video. Its frames are decoded ahead by the manager's workers into a small queue;
// everything here is for the thread that owns the manager, and the queue is shared with
// the workers under the manager's lock.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/video/audio_interface.h"
#include "platform/video/frame.h"
#include "platform/video/timer.h"

namespace video {

class Manager;

namespace detail {
class ClipDecoder;
struct WorkSignals;
}  // namespace detail

class Clip {
public:
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    // From the stream's last granule position; 0 when it has none.
    int GetFrameCount() const { return m_frameCount; }
    // Seconds.
    float GetDuration() const;
    double GetFps() const { return m_fps; }

    // The oldest decoded frame whose time (its number / fps) has come by the timer, once the
    // frames before the last such one are dropped; null when none is due. It stays valid
    // until it is popped or the clip restarts, seeks or goes.
    Frame* GetNextFrame();
    // Releases the current frame; the next one becomes current.
    void PopFrame();
    void Restart();
    // From frame on (0 .. the frame count); the timer seeks to the frame's time.
    void SeekToFrame(int frame);
    // The last frame was decoded and popped.
    bool IsDone() const;

    Timer* GetTimer() const { return m_timer; }
    // Null gives the clip back its own timer. The clip does not own the one given.
    void SetTimer(Timer* timer) { m_timer = timer != nullptr ? timer : &m_ownTimer; }
    // Null without sound or without an audio-interface factory.
    AudioInterface* GetAudioInterface() const { return m_audioInterface.get(); }

private:
    friend class Manager;

    Clip(detail::WorkSignals& signals, std::unique_ptr<detail::ClipDecoder> decoder);
    ~Clip();

    // With the lock held.
    bool WantsWork() const;
    void ReleaseFrame(Frame* frame);
    // On a worker, while the clip is marked busy: one seek asked for and one frame.
    void DecodeStep();
    // The timer, then the sound decoded since the last update.
    void Update(float seconds);

    detail::WorkSignals& m_signals;
    std::unique_ptr<detail::ClipDecoder> m_decoder;
    int m_width;
    int m_height;
    int m_frameCount;
    double m_fps;
    Timer m_ownTimer;
    Timer* m_timer = &m_ownTimer;
    std::unique_ptr<AudioInterface> m_audioInterface;

    // Under the manager's lock.
    std::vector<std::unique_ptr<Frame>> m_frames;
    std::deque<Frame*> m_queue;
    std::vector<Frame*> m_free;
    std::deque<std::vector<float>> m_audio;
    int m_seekRequest = -1;
    // Moves on with every seek, so a worker's result from before it is thrown away.
    uint64_t m_generation = 0;
    bool m_ended = false;
    bool m_busy = false;
};

}  // namespace video
