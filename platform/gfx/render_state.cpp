/*
 * Gives lighting an initial value of 1 and every other render state 0.
 */
#include "platform/gfx/render_state.h"

namespace gfx {

uint32_t DefaultRenderStateValue(RenderState state) {
    switch (state) {
        case RenderState::Lighting: return 1;
        case RenderState::AntialiasedLineEnable: return 0;
    }
    return 0;
}

}  // namespace gfx
