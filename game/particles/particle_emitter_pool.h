#pragma once
// The level's 256 particle emitters for short-lived effects: handed out set up from a definition
// and taken back, so that no emitter is made or destroyed during play. Each set-up runs on a
// worker thread of its own that the pool waits for before it hands the emitter out.
#include <cstdint>
#include <deque>
#include <memory>
#include <thread>

class ParticleEmitter;

constexpr int32_t kPooledEmitters = 256;

struct EmitterPoolEntry {
    ParticleEmitter* emitter = nullptr;        // owned by the pool
    std::unique_ptr<std::thread> setUpThread;  // the worker of the last set-up
    uint8_t free = 1;
};

class CParticleEmitterPool {
public:
    CParticleEmitterPool() = default;
    ~CParticleEmitterPool() { DestroyAll(); }
    CParticleEmitterPool(const CParticleEmitterPool&) = delete;
    CParticleEmitterPool& operator=(const CParticleEmitterPool&) = delete;

    // 256 reset emitters, all free and none handed out yet, in place of any held before.
    void CreateEmitters();
    // A free emitter set up from the definition and active; null, with a log line, when every
    // one is in use.
    ParticleEmitter* Acquire(int32_t definitionId);
    // The emitter cleaned up and free again; one the pool does not hold is left alone.
    void Release(ParticleEmitter* emitter);
    void ReleaseAll();
    // Every emitter released and deleted and the entries freed.
    void DestroyAll();

    int32_t GetEntryCount() const { return static_cast<int32_t>(m_entries.size()); }
    const EmitterPoolEntry& GetEntry(int32_t index) const { return m_entries.at(index); }
    int32_t GetCursor() const { return m_cursor; }

private:
    // The entry to hand out next, or -1.
    int32_t ChooseEntry();
    void ReleaseEntry(EmitterPoolEntry& entry);

    std::deque<EmitterPoolEntry> m_entries;
    int32_t m_nextFresh = 0;
    int32_t m_cursor = 0;
};
