/*
 * Circulates a fixed set of frame buffers: DecodeStep takes one from the free list, fills it and
 * queues it, and dropping, popping or seeking gives it back. The caller shows the queue's front by
 * the timer's time, and Update moves the timer on and delivers the decoded sound. Decoding runs
 * outside the shared lock, so a generation count tells a step whether a seek overtook it.
 */
#include "platform/video/clip.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "platform/video/clip_decoder.h"
#include "platform/video/work_signals.h"

namespace video {

namespace {

constexpr int kPrecachedFrames = 8;

}  // namespace

// Members are initialised in the header's order, so m_decoder must stay declared before the values
// read from it here.
Clip::Clip(detail::WorkSignals& signals, std::unique_ptr<detail::ClipDecoder> decoder)
    : m_signals(signals),
      m_decoder(std::move(decoder)),
      m_width(m_decoder->Info().width),
      m_height(m_decoder->Info().height),
      m_frameCount(m_decoder->Info().frameCount),
      m_fps(m_decoder->Info().fps) {
    for (int i = 0; i < kPrecachedFrames; ++i) {
        m_frames.emplace_back(new Frame(m_width, m_height));
        m_free.push_back(m_frames.back().get());
    }
}

Clip::~Clip() {
    // The sound output may be the timer.
    m_timer = &m_ownTimer;
    m_audioInterface.reset();
}

float Clip::GetDuration() const { return static_cast<float>(m_frameCount / m_fps); }

Frame* Clip::GetNextFrame() {
    const double time = m_timer->GetTime();
    const auto due = [&](const Frame* frame) { return frame->GetFrameNumber() / m_fps <= time; };
    std::lock_guard lock(m_signals.mutex);
    bool dropped = false;
    // A frame is dropped only when the one after it is due too. At 25 fps and time 0.1 with frames
    // 0 to 3 queued, 0 and 1 go and 2 (due at 0.08) is returned, as 3 is due at 0.12.
    while (m_queue.size() >= 2 && due(m_queue[1])) {
        ReleaseFrame(m_queue.front());
        m_queue.pop_front();
        dropped = true;
    }
    if (dropped) m_signals.work.notify_all();
    return !m_queue.empty() && due(m_queue.front()) ? m_queue.front() : nullptr;
}

void Clip::PopFrame() {
    {
        std::lock_guard lock(m_signals.mutex);
        if (m_queue.empty()) return;
        ReleaseFrame(m_queue.front());
        m_queue.pop_front();
    }
    m_signals.work.notify_all();
}

void Clip::Restart() { SeekToFrame(0); }

void Clip::SeekToFrame(int frame) {
    frame = std::clamp(frame, 0, m_frameCount);
    {
        std::lock_guard lock(m_signals.mutex);
        m_seekRequest = frame;
        ++m_generation;
        for (Frame* queued : m_queue) ReleaseFrame(queued);
        m_queue.clear();
        m_audio.clear();
        m_ended = false;
    }
    m_signals.work.notify_all();
    m_timer->Seek(static_cast<float>(frame / m_fps));
}

bool Clip::IsDone() const {
    std::lock_guard lock(m_signals.mutex);
    return m_ended && m_queue.empty() && m_seekRequest < 0;
}

bool Clip::WantsWork() const { return !m_busy && (m_seekRequest >= 0 || (!m_ended && !m_free.empty())); }

void Clip::ReleaseFrame(Frame* frame) {
    frame->m_ready = false;
    m_free.push_back(frame);
}

void Clip::DecodeStep() {
    int request;
    uint64_t generation;
    Frame* frame = nullptr;
    {
        std::lock_guard lock(m_signals.mutex);
        request = std::exchange(m_seekRequest, -1);
        generation = m_generation;
        if (!m_ended && !m_free.empty()) {
            frame = m_free.back();
            m_free.pop_back();
        }
    }
    std::vector<float> audio;
    if (request >= 0) m_decoder->SeekTo(request, audio);
    int number = 0;
    const bool decoded = frame != nullptr && m_decoder->DecodeFrame(frame->m_pixels.data(), number, audio);

    std::lock_guard lock(m_signals.mutex);
    // A seek came while this step was decoding: its sound is dropped, its buffer goes back
    // unqueued and the end flag is left alone. The new request still waits in m_seekRequest.
    if (generation != m_generation) {
        if (frame != nullptr) m_free.push_back(frame);
        return;
    }
    if (decoded) {
        frame->m_number = number;
        frame->m_ready = true;
        m_queue.push_back(frame);
    } else if (frame != nullptr) {
        // Only a failed decode into a buffer means the end; a step that found no free buffer does
        // not.
        m_free.push_back(frame);
        m_ended = true;
    }
    if (!audio.empty()) m_audio.push_back(std::move(audio));
}

void Clip::Update(float seconds) {
    m_timer->Update(m_timer->IsPaused() ? 0.0f : seconds);
    std::deque<std::vector<float>> audio;
    {
        std::lock_guard lock(m_signals.mutex);
        // Swapped out so that the output runs without the lock. With no output the sound is
        // dropped here and does not pile up.
        audio.swap(m_audio);
    }
    if (!m_audioInterface) return;
    for (const std::vector<float>& samples : audio) {
        m_audioInterface->InsertData(samples.data(), static_cast<int>(samples.size()));
    }
}

}  // namespace video
