/*
 * Hands clips to worker threads one decoding step at a time. A worker sleeps on the work signal,
 * claims a clip through TakeWork under the shared lock, decodes with the lock released, then
 * clears the busy mark and signals idle. The mark keeps two workers off one clip and lets
 * DestroyClip wait for the step to end.
 */
#include "platform/video/manager.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include "platform/video/clip_decoder.h"

namespace video {

Manager::Manager(int workerThreads) {
    try {
        for (int i = 0; i < std::max(workerThreads, 1); ++i) m_workers.emplace_back(&Manager::Work, this);
    } catch (...) {
        // A throwing constructor gets no destructor call, and destroying a thread that is still
        // joinable ends the program, so the workers already started are joined here.
        StopWorkers();
        throw;
    }
}

Manager::~Manager() {
    StopWorkers();
    for (Clip* clip : m_clips) delete clip;
}

void Manager::StopWorkers() {
    {
        std::lock_guard lock(m_signals.mutex);
        m_stopping = true;
    }
    m_signals.work.notify_all();
    for (std::thread& worker : m_workers) worker.join();
    m_workers.clear();
}

Clip* Manager::CreateClip(const std::string& path) {
    std::unique_ptr<detail::ClipDecoder> decoder = detail::ClipDecoder::Open(path);
    const detail::ClipInfo info = decoder->Info();
    Clip* clip = new Clip(m_signals, std::move(decoder));
    try {
        if (m_factory != nullptr && info.audioChannels > 0) {
            clip->m_audioInterface.reset(m_factory->CreateInstance(clip, info.audioChannels, info.audioRate));
        }
    } catch (...) {
        delete clip;
        throw;
    }
    if (!clip->m_audioInterface) clip->m_decoder->DropAudio();
    {
        std::lock_guard lock(m_signals.mutex);
        // Workers can find the clip only from here on, so the set-up above needs no lock.
        m_clips.push_back(clip);
    }
    m_signals.work.notify_all();
    return clip;
}

void Manager::DestroyClip(Clip* clip) {
    {
        std::unique_lock lock(m_signals.mutex);
        const auto found = std::find(m_clips.begin(), m_clips.end(), clip);
        if (found == m_clips.end()) return;
        // Off the list before the wait, which releases the lock, so no worker can claim the clip
        // again.
        m_clips.erase(found);
        m_signals.idle.wait(lock, [clip] { return !clip->m_busy; });
    }
    delete clip;
}

void Manager::Update(float seconds) {
    for (Clip* clip : m_clips) clip->Update(seconds);
}

Clip* Manager::TakeWork() {
    for (size_t i = 0; i < m_clips.size(); ++i) {
        // The search starts after the clip served last: with 3 clips and m_nextClip at 2 the order
        // is 2, 0, 1.
        const size_t index = (m_nextClip + i) % m_clips.size();
        Clip* clip = m_clips[index];
        if (!clip->WantsWork()) continue;
        m_nextClip = index + 1;
        clip->m_busy = true;
        return clip;
    }
    return nullptr;
}

void Manager::Work() {
    std::unique_lock lock(m_signals.mutex);
    while (true) {
        Clip* clip = nullptr;
        m_signals.work.wait(lock, [&] { return m_stopping || (clip = TakeWork()) != nullptr; });
        if (m_stopping) return;
        lock.unlock();
        clip->DecodeStep();
        lock.lock();
        clip->m_busy = false;
        m_signals.idle.notify_all();
    }
}

}  // namespace video
