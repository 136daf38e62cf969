#pragma once
// What the start-up makes of the product version: the build number, the window title and
// whether the release notes are due.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The version string is kept to 31 characters, the window title to 127 (a 128-unit buffer).
constexpr size_t kVersionStringLength = 31;
constexpr size_t kWindowTitleLength = 127;

std::u16string CutVersionString(std::u16string_view version);

// The characters at positions 0, 2, 4 and 5 read as a decimal number ("1.2.34.5" -> 1234).
// Positions past the end are left out, and the number ends at the first character that is
// not a digit, as a C conversion of those characters reads it ("1.0.0.0" -> 100).
uint32_t BuildNumberFromVersion(std::u16string_view version);

// "%s - Version %s" with the product name and the version, which is cut at its last '.' when it
// is longer than 2 characters ("1.2.34.5" -> "1.2.34"); the product name alone without a version.
std::u16string WindowTitleWithVersion(std::u16string_view product, const std::optional<std::u16string>& version);

// The notes open once per new build: when the build is above the recorded one (0 when none).
bool ReleaseNotesDue(uint32_t build, std::optional<uint32_t> recorded);
