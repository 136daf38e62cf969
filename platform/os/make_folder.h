#pragma once
// Making a folder, telling a folder that is already there apart from one that cannot be made.
#include <string_view>

namespace os {

enum class MadeFolder { Made, AlreadyExists, Failed };

// The folder (a game path, resolved by NativePath) itself; its parent must exist. Anything at
// all by that name, a file too, already exists.
MadeFolder MakeFolder(std::u16string_view path);

}  // namespace os
