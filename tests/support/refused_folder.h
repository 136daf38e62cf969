#pragma once
// A folder that refuses writes for one process only, as a read-only or a full disk would: the
// process takes a mount namespace of its own and mounts over the folder either the folder itself
// read-only, or a small file system that holds a copy of its files and is filled to the last
// byte. Meant for a forked child (RunForked, ChildRun::prepare), which goes with its mounts.
#include <filesystem>

namespace testsupport {

enum class Refusal { ReadOnly, Full };

// False when this system lets no process have mounts of its own (then nothing changed).
bool RefuseWritesIn(const std::filesystem::path& folder, Refusal how);

// Whether RefuseWritesIn can work here, asked of a forked child.
bool OwnMountsAllowed();

}  // namespace testsupport
