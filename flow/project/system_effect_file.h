#pragma once
// The shared effects every model, sprite and post-processing pass uses, loaded each time the
// device is made: the program's "fx" files, each replaced by a project's own file of the same
// name, retried from "fx\sm2" when they do not build; and the post-processing effects' names.
#include "platform/os/result_code.h"

namespace gfx {
class Device;
}

// Success whatever became of the single effects.
os::Result SystemLoad(gfx::Device* device);
