#pragma once
// Descriptions of the result codes the audio layer returns, for the messages that give a
// failure's name and description.
#include "platform/os/result_code.h"

namespace audio {

const char* ResultDescription(os::Result result);

}  // namespace audio
