#pragma once
// A pointer an entity keeps to another that can be destroyed: setting it notes the holder with
// the target (EntityBackLinks), so every write is heard, wherever it is made.
#include <cstddef>

class CEntity;

// Notes that holder may point at target; nothing for null.
void NoteEntityLink(CEntity& holder, CEntity* target);

template <typename T>
class EntityLink {
public:
    explicit EntityLink(CEntity* holder) : m_holder(holder) {}
    EntityLink(const EntityLink&) = delete;
    EntityLink& operator=(const EntityLink& other) { return *this = other.m_target; }
    EntityLink& operator=(T* target) {
        NoteEntityLink(*m_holder, target);
        m_target = target;
        return *this;
    }
    EntityLink& operator=(std::nullptr_t) {
        m_target = nullptr;
        return *this;
    }

    operator T*() const { return m_target; }
    T* operator->() const { return m_target; }
    T* get() const { return m_target; }

private:
    CEntity* m_holder;
    T* m_target = nullptr;
};
