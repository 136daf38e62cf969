/*
 * Stores a value in the registry under the first root that accepts it.
 */
#include "flow/project/project.h"

#include "basics/error_context.h"
#include "platform/os/registry_store.h"

ZOVK_TRACE_SOURCE("project");

namespace {
constexpr const char* kRegistryKey = "Software\\Morvane\\Quillmoor";
}

void CProject::WriteCloseSuccessful(uint32_t value) {
    ZOVK_TRACE_AUTO("CProject::WriteCloseSuccessful");
    for (const os::RegistryRoot root : {os::RegistryRoot::CurrentUser, os::RegistryRoot::LocalMachine}) {
        const std::optional<os::RegistryKey> key = os::RegistryKey::Create(root, kRegistryKey);
        // A key that opens but fails to take the value also passes the turn to the next root.
        if (key && key->WriteDword("CloseSuccessful", value)) return;
    }
}
