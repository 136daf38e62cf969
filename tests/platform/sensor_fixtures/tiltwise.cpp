// A stand-in for the tilt-sensor library. Built twice: with all five entry points, and
// with TILTWISE_WITHOUT_TILT lacking GetTiltValues.
#include <cstdint>

namespace {

bool g_initialised = false;

}  // namespace

extern "C" {

// Initialises only for a real window, so both outcomes can be seen.
int Initialise(void* window) {
    g_initialised = window != nullptr;
    return g_initialised ? 1 : 0;
}

int CheckForSensors() { return g_initialised ? 1 : 0; }

// Writes the message into the first entry of the data block and the parameters into the next two.
void SensorEvent(void*, uint32_t message, uintptr_t wparam, intptr_t lparam, void** dataBlock) {
    *static_cast<int32_t*>(dataBlock[0]) = static_cast<int32_t>(message);
    *static_cast<int32_t*>(dataBlock[1]) = static_cast<int32_t>(wparam);
    *static_cast<int32_t*>(dataBlock[2]) = static_cast<int32_t>(lparam);
}

#ifndef TILTWISE_WITHOUT_TILT
void GetTiltValues(float* x, float* y, float* z) {
    *x = 0.25f;
    *y = -0.5f;
    *z = 1.0f;
}
#endif

void Terminate() { g_initialised = false; }

}  // extern "C"
