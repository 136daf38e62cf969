#pragma once
// Float to integer conversion for values that come from data files or from arithmetic on them:
// a plain cast of NaN or of a value beyond the range is undefined behaviour.
#include <cstdint>

namespace os {

// Truncated towards zero; NaN gives 0 and values beyond the range the nearest end.
int32_t TruncateToInt32(double value);

}  // namespace os
