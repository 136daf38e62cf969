#pragma once
// Owns the open clips and the worker threads that decode them ahead. Every operation here,
// and the clips' own, belong to one thread, the one that calls Update; the sound outputs
// and timers are called on it too.
#include <string>
#include <thread>
#include <vector>

#include "platform/video/audio_interface.h"
#include "platform/video/clip.h"
#include "platform/video/clip_error.h"
#include "platform/video/work_signals.h"

namespace video {

class Manager {
public:
    explicit Manager(int workerThreads = 1);
    // Stops and joins the workers, then destroys every clip left open.
    ~Manager();
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    // Not owned. Every clip with sound opened from now on gets its output from it.
    void SetAudioInterfaceFactory(AudioInterfaceFactory* factory) { m_factory = factory; }
    AudioInterfaceFactory* GetAudioInterfaceFactory() const { return m_factory; }

    // An Ogg file of a Theora stream, with or without a Vorbis stream; path is UTF-8 and
    // may be a Windows-style path. Its frames are 3 bytes a pixel (red, green, blue) in rows
    // of exactly the clip's width. Throws ClipError when the file cannot be played.
    Clip* CreateClip(const std::string& path);
    // The clip, its frames and its sound output; waits while a worker is decoding it.
    void DestroyClip(Clip* clip);

    // Moves every clip's timer on and hands out the sound decoded since the last update.
    void Update(float seconds);

private:
    void Work();
    // With the lock held: the next clip that wants decoding, marked busy.
    Clip* TakeWork();
    void StopWorkers();

    detail::WorkSignals m_signals;
    std::vector<Clip*> m_clips;
    std::vector<std::thread> m_workers;
    AudioInterfaceFactory* m_factory = nullptr;
    bool m_stopping = false;
    size_t m_nextClip = 0;
};

}  // namespace video
