#pragma once
// Device objects are shared by reference count, as on the platform the game was made for:
// an object starts with one reference and the Release of the last one destroys it.
#include <cstdint>

#include "platform/os/result_code.h"

namespace gfx {

class RefCounted {
public:
    // Both return the count after the change.
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;

protected:
    virtual ~RefCounted() = default;
};

// The count of an object given out as Interface: it starts at one, and the Release that
// takes it to zero deletes the object through its virtual destructor.
template <typename Interface>
class WithRefCount : public Interface {
public:
    uint32_t AddRef() override { return ++m_refs; }
    uint32_t Release() override {
        const uint32_t left = --m_refs;
        if (left == 0) delete this;
        return left;
    }

protected:
    ~WithRefCount() override = default;
    uint32_t RefCount() const { return m_refs; }

private:
    uint32_t m_refs = 1;
};

// A part of a container (a texture's level) that shares the container's count; made
// without one it counts its own references.
template <typename Interface>
class WithContainerRefCount : public WithRefCount<Interface> {
public:
    uint32_t AddRef() override { return m_container ? m_container->AddRef() : WithRefCount<Interface>::AddRef(); }
    uint32_t Release() override { return m_container ? m_container->Release() : WithRefCount<Interface>::Release(); }

protected:
    WithContainerRefCount() = default;
    explicit WithContainerRefCount(RefCounted& container) : m_container(&container) {}
    ~WithContainerRefCount() override = default;

private:
    RefCounted* m_container = nullptr;
};

// Makes slot hold object: the new one gains a reference before the old one loses its own.
template <typename T>
void Hold(T*& slot, T* object) {
    if (object) object->AddRef();
    if (slot) slot->Release();
    slot = object;
}

// Gives out object with a reference of its own; D3DERR_INVALIDCALL without an object or
// without a place to put it.
template <typename T, typename Out>
os::Result ShareOut(T* object, Out** out) {
    if (object == nullptr || out == nullptr) return os::D3DERR_INVALIDCALL;
    object->AddRef();
    *out = object;
    return os::S_OK;
}

// Releases the object when there is one and clears the pointer.
template <typename T>
void ReleaseAndClear(T*& object) {
    if (object == nullptr) return;
    object->Release();
    object = nullptr;
}

}  // namespace gfx
