#include "game/particles/particle_emitter_pool.h"

#include "basics/logging.h"
#include "game/particles/particle_emitter.h"

void CParticleEmitterPool::CreateEmitters() {
    // Emitters made before would be lost with their entries.
    DestroyAll();
    for (int32_t i = 0; i < kPooledEmitters; ++i) {
        auto* emitter = new ParticleEmitter;
        emitter->RegisterProperties();
        m_entries.push_back({emitter, nullptr, 1});
    }
    m_nextFresh = 0;
    m_cursor = 0;
}

// Entries never handed out go first, in order; then the search for a free one starts at the
// entry handed out last and wraps round.
int32_t CParticleEmitterPool::ChooseEntry() {
    const int32_t count = GetEntryCount();
    if (m_nextFresh < count) return m_nextFresh++;
    for (int32_t step = 0; step < count; ++step) {
        const int32_t index = (m_cursor + step) % count;
        if (!m_entries[index].free) continue;
        m_cursor = index;
        return index;
    }
    return -1;
}

ParticleEmitter* CParticleEmitterPool::Acquire(int32_t definitionId) {
    const int32_t index = ChooseEntry();
    if (index < 0) {
        LogSystemMessage("Error: %s\n", "Unable to find a free Particle Emitter.");
        return nullptr;
    }
    EmitterPoolEntry& entry = m_entries[index];
    entry.free = 0;
    ParticleEmitter* emitter = entry.emitter;
    entry.setUpThread = std::make_unique<std::thread>([emitter, definitionId] { emitter->SetUp(definitionId, true); });
    // The set-up's writes are all seen here once the worker has been joined.
    entry.setUpThread->join();
    return emitter;
}

void CParticleEmitterPool::ReleaseEntry(EmitterPoolEntry& entry) {
    if (entry.setUpThread && entry.setUpThread->joinable()) entry.setUpThread->join();
    if (entry.emitter) entry.emitter->Cleanup();
    entry.free = 1;
    entry.setUpThread.reset();
}

void CParticleEmitterPool::Release(ParticleEmitter* emitter) {
    if (!emitter) return;
    for (EmitterPoolEntry& entry : m_entries) {
        if (entry.emitter != emitter) continue;
        ReleaseEntry(entry);
        return;
    }
}

void CParticleEmitterPool::ReleaseAll() {
    for (EmitterPoolEntry& entry : m_entries) ReleaseEntry(entry);
}

void CParticleEmitterPool::DestroyAll() {
    ReleaseAll();
    for (EmitterPoolEntry& entry : m_entries) {
        delete entry.emitter;
        entry.emitter = nullptr;
    }
    m_entries.clear();
    m_entries.shrink_to_fit();
}
