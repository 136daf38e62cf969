/*
 * Maps result codes to fixed English texts; a code not listed gives "n/a", so callers get a string
 * that is never null and needs no freeing.
 */
#include "platform/audio/result_text.h"

namespace audio {

const char* ResultDescription(os::Result result) {
    switch (result) {
        case os::S_OK: return "The function completed successfully";
        case os::E_FAIL: return "An undetermined error occurred";
        case os::E_INVALIDARG: return "An invalid parameter was passed to the returning function";
        case os::E_OUTOFMEMORY: return "Ran out of memory";
        case os::E_NOTIMPL: return "The function called is not supported at this time";
        default: return "n/a";
    }
}

}  // namespace audio
