#pragma once
// A value an object holds on the heap but copies as a value: a large table that the object
// seldom reads, kept out of the way of the fields that every frame reads, so that those share
// the few cache lines and pages the frame touches. The table is made when it is first changed:
// until then it reads as one made by default, and a copy of it copies nothing.
#include <memory>

template <typename T>
class OutOfLine {
public:
    OutOfLine() = default;
    OutOfLine(const OutOfLine& other) : m_value(other.m_value ? std::make_unique<T>(*other.m_value) : nullptr) {}
    OutOfLine& operator=(const OutOfLine& other) {
        if (m_value || other.m_value) *Made() = *other;
        return *this;
    }

    // A change makes the table; a read of one not made sees the default.
    T& operator*() { return *Made(); }
    const T& operator*() const { return m_value ? *m_value : Default(); }
    T* operator->() { return Made(); }
    const T* operator->() const { return &**this; }
    bool IsMade() const { return m_value != nullptr; }

private:
    T* Made() {
        if (!m_value) m_value = std::make_unique<T>();
        return m_value.get();
    }
    static const T& Default() {
        static const T value{};
        return value;
    }

    std::unique_ptr<T> m_value;
};
