/*
 * Validates the flags by masking: unknown bits are refused first, then the processing kind is
 * compared as a whole.
 */
#include "platform/gfx/device/behaviour_flags.h"

namespace gfx {

bool AreBehaviourFlagsValid(uint32_t behaviourFlags) {
    constexpr uint32_t kinds =
        kCreateSoftwareVertexProcessing | kCreateHardwareVertexProcessing | kCreateMixedVertexProcessing;
    if ((behaviourFlags & ~(kinds | kCreatePureDevice)) != 0) return false;
    // Comparing the masked value for equality refuses both none and several: 0x60, software with
    // hardware, matches no single kind.
    const uint32_t kind = behaviourFlags & kinds;
    if (kind != kCreateSoftwareVertexProcessing && kind != kCreateHardwareVertexProcessing &&
        kind != kCreateMixedVertexProcessing) {
        return false;
    }
    // A pure device does all vertex work in hardware.
    return (behaviourFlags & kCreatePureDevice) == 0 || kind == kCreateHardwareVertexProcessing;
}

}  // namespace gfx
