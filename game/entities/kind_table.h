#pragma once
// The class that each kind number of a manager makes: one constructor per kind, null for a
// kind whose class the manager cannot make.
#include <array>
#include <cstddef>
#include <memory>

template <typename Base>
using KindConstructor = std::unique_ptr<Base> (*)();

template <typename Base, size_t Count>
using KindTable = std::array<KindConstructor<Base>, Count>;

template <typename Base, typename Kind>
std::unique_ptr<Base> ConstructKind() {
    return std::make_unique<Kind>();
}
