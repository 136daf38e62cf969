#pragma once
// Paths from the game's data are Windows paths: backslashes and names that match
// whatever their case. This maps them onto the Linux file system.
#include <string>
#include <string_view>

namespace os {

// The UTF-8 native path for a UTF-16 path: every '\' becomes '/'. When that names nothing,
// each component that is missing is looked up ignoring case (ToLowerSimple) in an index of
// its folder, built once per folder and rebuilt when a lookup misses. The leading components
// that resolve take their real names; the rest stay as given, so a file about to be created
// lands in the real folder. Empty, which names no file, for a path that climbs out of the
// contained folder it starts with (ClimbsOutOfItsFolder).
std::string NativePath(std::u16string_view path);

// Drops every folder index (tests that rename or delete folders behind the resolver).
void ForgetPathIndex();

}  // namespace os
