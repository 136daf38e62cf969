#pragma once
// Effects made from files, with what the effect reader said about a file written to the
// system log as "Compiler output from <path>:" and the text; an effect without a technique is
// told as a damaged file.
#include <memory>
#include <string>

#include "platform/gfx/device/device.h"
#include "platform/gfx/effect/effect.h"
#include "platform/os/result_code.h"

os::Result CreateEffectFromFileLogged(gfx::Device* device, const std::u16string& path,
                                      std::unique_ptr<gfx::Effect>& effect);
