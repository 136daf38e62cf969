/*
 * Makes a file mapping whose backing is then removed, so that a read through it raises SIGBUS
 * outside any mapping the data files own.
 */
#include "tests/support/foreign_bus_fault.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace testsupport {

void FaultOutsideTheMappings(const std::filesystem::path& path) {
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0 || ::ftruncate(descriptor, 8192) != 0) _exit(20);
    auto* page = static_cast<volatile const char*>(::mmap(nullptr, 8192, PROT_READ, MAP_PRIVATE, descriptor, 0));
    if (page == MAP_FAILED || ::ftruncate(descriptor, 0) != 0) _exit(21);
    // The emptied file backs no page now; volatile keeps the unused read.
    static_cast<void>(page[4096]);
    _exit(22);
}

}  // namespace testsupport
