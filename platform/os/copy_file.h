#pragma once
// Copying one file to another place, over a file already there.
#include <string_view>

namespace os {

// Both are game paths (resolved by NativePath). True when the whole file was copied; false,
// whatever was left at the target, when the source cannot be read or the target written.
bool CopyFileOver(std::u16string_view from, std::u16string_view to);

}  // namespace os
