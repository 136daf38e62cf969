#pragma once
// Device objects are shared by reference count, as on the platform the game was made for:
// an object starts with one reference and the Release of the last one destroys it.
#include <cstdint>

namespace gfx {

class RefCounted {
public:
    // Both return the count after the change.
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;

protected:
    virtual ~RefCounted() = default;
};

// Releases the object when there is one and clears the pointer.
template <typename T>
void ReleaseAndClear(T*& object) {
    if (object == nullptr) return;
    object->Release();
    object = nullptr;
}

}  // namespace gfx
