#pragma once
// Camera-shot records as the level map stores them at a version, with distinct values in
// every field so that a field read from the wrong place shows.
#include <string_view>

#include "tests/support/binary_writer.h"

namespace testsupport {

BinaryWriter CameraShotRecord(int version, std::u16string_view name = u"Intro");

}  // namespace testsupport
