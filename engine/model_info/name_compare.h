#pragma once
// Effect parameter names compared as the stored records compare them: ASCII letters
// without regard to case, everything else exactly.
#include <string_view>

bool NamesEqualIgnoringCase(std::string_view a, std::string_view b);
