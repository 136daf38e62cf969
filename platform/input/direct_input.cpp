/*
 * Makes the DirectInput role with the factory held in one static slot when that is set, and over
 * SDL while it is empty.
 */
#include "platform/input/direct_input.h"

#include <utility>

#include "platform/input/sdl_direct_input.h"

namespace input {

namespace {

DirectInputFactory& Factory() {
    static DirectInputFactory factory;
    return factory;
}

}  // namespace

std::unique_ptr<DirectInput> CreateDirectInput() {
    if (Factory()) return Factory()();
    return detail::CreateSdlDirectInput();
}

void SetDirectInputFactory(DirectInputFactory factory) { Factory() = std::move(factory); }

}  // namespace input
