#pragma once
// A value an object holds on the heap but copies as a value: a large table that the object
// seldom reads, kept out of the way of the fields that every frame reads, so that those share
// the few cache lines and pages the frame touches.
#include <memory>

template <typename T>
class OutOfLine {
public:
    OutOfLine() : m_value(std::make_unique<T>()) {}
    OutOfLine(const OutOfLine& other) : m_value(std::make_unique<T>(*other.m_value)) {}
    OutOfLine& operator=(const OutOfLine& other) {
        *m_value = *other.m_value;
        return *this;
    }

    T& operator*() { return *m_value; }
    const T& operator*() const { return *m_value; }
    T* operator->() { return m_value.get(); }
    const T* operator->() const { return m_value.get(); }

private:
    std::unique_ptr<T> m_value;
};
