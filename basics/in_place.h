#pragma once
// A value its owner holds in its own storage, made and dropped on demand and read like an
// owning pointer: null until made. It spares a record that always has the value a block of
// its own, while keeping the "not made yet" state that readers test.
#include <cstddef>
#include <optional>

template <typename T>
class InPlace {
public:
    InPlace() = default;
    InPlace(const InPlace&) = delete;
    InPlace& operator=(const InPlace&) = delete;

    // Drops what was made before, then makes the value from the arguments.
    template <typename... Args>
    T& emplace(Args&&... args) {
        m_value.reset();
        return m_value.emplace(static_cast<Args&&>(args)...);
    }
    void reset() { m_value.reset(); }

    T* get() const { return m_value ? const_cast<T*>(&*m_value) : nullptr; }
    explicit operator bool() const { return m_value.has_value(); }
    T& operator*() const { return *get(); }
    T* operator->() const { return get(); }
    friend bool operator==(const InPlace& value, std::nullptr_t) { return !value; }

private:
    std::optional<T> m_value;
};
