#include "platform/os/file_mapping.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <optional>
#include <string>
#include <vector>

#include "platform/os/file.h"
#include "platform/os/mapping_faults.h"
#include "tests/support/child_process.h"
#include "tests/support/foreign_bus_fault.h"
#include "tests/support/temp_folder.h"

namespace {

using testsupport::TempFolder;

// Large enough that the whole-file read maps it.
constexpr size_t kLargeFile = os::kMappedFromBytes + 123;

std::string Pattern(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(1 + i % 251);
    return bytes;
}

std::optional<os::FileMapping> MapFile(const std::filesystem::path& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    struct stat info;
    std::optional<os::FileMapping> mapping;
    if (::fstat(descriptor, &info) == 0) mapping = os::FileMapping::Map(descriptor, static_cast<size_t>(info.st_size));
    ::close(descriptor);
    return mapping;
}

std::string Copy(std::span<const uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

// What is left of the bytes after the cut, then zeros to their end.
void ExpectCutAt(const std::string& seen, const std::string& bytes, size_t cut) {
    ASSERT_EQ(seen.size(), bytes.size());
    EXPECT_EQ(seen.compare(0, cut, bytes, 0, cut), 0) << "cut at " << cut;
    EXPECT_EQ(seen.find_first_not_of('\0', cut), std::string::npos) << "cut at " << cut;
}

TEST(FileMapping, ACutFileReadsAsWhatIsLeftThenZeros) {
    TempFolder folder;
    const std::string bytes = Pattern(kLargeFile);
    const std::filesystem::path path = folder.Path() / "cut.bin";
    // From the first byte, within a page, at a page's start, past the half already read.
    for (const size_t cut : {size_t{0}, size_t{300001}, size_t{2 * 4096}, size_t{2 * 1024 * 1024 + 7}}) {
        folder.Write("cut.bin", bytes);
        std::optional<os::FileMapping> mapping = MapFile(path);
        ASSERT_TRUE(mapping.has_value());
        ASSERT_EQ(Copy(mapping->View().first(kLargeFile / 2)), bytes.substr(0, kLargeFile / 2));
        ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(cut)), 0);
        ExpectCutAt(Copy(mapping->View()), bytes, cut);
        // The zero pages stay until the mapping goes; a new one sees the file as it is now.
        ExpectCutAt(Copy(mapping->View()), bytes, cut);
        mapping.reset();
        if (cut > 0) {
            EXPECT_EQ(Copy(MapFile(path)->View()), bytes.substr(0, cut));
        }
    }
}

// The readers take a large file's own pages, so an outside program that cuts the file while they
// read it leaves them zeros, never a crash; the bytes stay as long as the last holder.
TEST(FileMapping, ALargeFileReadWholeIsItsPagesAndSurvivesACut) {
    TempFolder folder;
    const std::string bytes = Pattern(kLargeFile);
    folder.Write("large.bin", bytes);
    std::optional<os::FileBytes> whole = os::ReadFileBytes(folder.Wide(u"large.bin"));
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(Copy(whole->View()), bytes);
    os::FileBytes kept = std::move(*whole);
    whole.reset();
    ASSERT_EQ(::truncate((folder.Path() / "large.bin").c_str(), 4096), 0);
    ExpectCutAt(Copy(kept.View()), bytes, 4096);
}

// A mapping that no slot watches would end the process at a cut: past the table's room the file
// is read into memory instead, whole and unaffected by the cut.
TEST(FileMapping, PastTheWatchedMappingsFilesAreRead) {
    TempFolder folder;
    const std::string bytes = Pattern(kLargeFile);
    folder.Write("large.bin", bytes);
    std::vector<os::FileBytes> held;
    for (size_t i = 0; i < os::kWatchedMappings + 2; ++i) {
        std::optional<os::FileBytes> whole = os::ReadFileBytes(folder.Wide(u"large.bin"));
        ASSERT_TRUE(whole.has_value());
        ASSERT_EQ(whole->View().size(), bytes.size());
        held.push_back(std::move(*whole));
    }
    ASSERT_EQ(::truncate((folder.Path() / "large.bin").c_str(), 0), 0);
    size_t whole = 0;
    for (const os::FileBytes& kept : held) {
        const std::span<const uint8_t> view = kept.View();
        if (view.front() == 0 && view.back() == 0) continue;
        EXPECT_EQ(Copy(view), bytes);
        ++whole;
    }
    EXPECT_EQ(whole, 2u);
}

TEST(FileMapping, MovingHandsTheMappingOverAndNothingEmptyOrUnmappableMaps) {
    TempFolder folder;
    const std::string bytes = Pattern(10000);
    folder.Write("small.bin", bytes);
    std::optional<os::FileMapping> mapping = MapFile(folder.Path() / "small.bin");
    ASSERT_TRUE(mapping.has_value());
    os::FileMapping moved(std::move(*mapping));
    EXPECT_FALSE(mapping->IsMapped());
    os::FileMapping assigned;
    assigned = std::move(moved);
    EXPECT_FALSE(moved.IsMapped());
    EXPECT_EQ(Copy(assigned.View()), bytes);
    EXPECT_FALSE(os::FileMapping::Map(-1, 4096).has_value());
    const int descriptor = ::open(folder.Path().c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_FALSE(os::FileMapping::Map(descriptor, 4096).has_value());
    ::close(descriptor);
    folder.Write("empty.bin", "");
    EXPECT_FALSE(MapFile(folder.Path() / "empty.bin").has_value());
}

// What the handler that was there before would do, as a child's exit.
enum class Before { Default, Handler, InfoHandler };

void ExitSeven(int) { _exit(7); }

void ExitWithTheFaultKind(int, siginfo_t* info, void*) { _exit(info->si_code > 0 ? 8 : 9); }

// The default is set, not assumed: a sanitizer's run has a handler of its own there.
void InstallBefore(Before before) {
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = before == Before::Handler ? ExitSeven : SIG_DFL;
    if (before == Before::InfoHandler) {
        action.sa_sigaction = ExitWithTheFaultKind;
        action.sa_flags = SA_SIGINFO;
    }
    sigaction(SIGBUS, &action, nullptr);
}

// A bus fault outside the watched mappings, and one sent to the process, reach the action that
// was there before, as the system would have given them to it.
TEST(FileMapping, OtherBusFaultsGoToTheActionThatWasThereBefore) {
    TempFolder folder;
    folder.Write("mapped.bin", Pattern(20000));
    struct Case {
        Before before;
        bool sent;
        int exitCode;  // 0: killed by the signal
    };
    const Case cases[] = {{Before::Default, false, 0}, {Before::Default, true, 0},
                          {Before::Handler, false, 7}, {Before::Handler, true, 7},
                          {Before::InfoHandler, false, 8}, {Before::InfoHandler, true, 9}};
    for (const Case& c : cases) {
        const testsupport::ChildResult result = testsupport::RunForked(
            [&] {
                InstallBefore(c.before);
                std::optional<os::FileMapping> mapping = MapFile(folder.Path() / "mapped.bin");
                if (!mapping) _exit(30);
                if (c.sent) {
                    std::raise(SIGBUS);
                    _exit(31);
                }
                testsupport::FaultOutsideTheMappings(folder.Path() / "other.bin");
            },
            30);
        const int index = static_cast<int>(&c - cases);
        ASSERT_TRUE(result.finished) << "case " << index;
        if (c.exitCode == 0) {
            EXPECT_EQ(result.signal, SIGBUS) << "case " << index << " exit " << result.exitCode;
        } else {
            EXPECT_TRUE(result.exited) << "case " << index << " signal " << result.signal;
            EXPECT_EQ(result.exitCode, c.exitCode) << "case " << index;
        }
    }
}

// A handler put in place after the first mapping takes the faults outside the mappings once the
// recovery is put in front again; a cut mapping still reads as zeros.
TEST(FileMapping, AHandlerInstalledLaterStandsBehindTheRecovery) {
    TempFolder folder;
    const std::string bytes = Pattern(kLargeFile);
    folder.Write("mapped.bin", bytes);
    const testsupport::ChildResult result = testsupport::RunForked(
        [&] {
            std::optional<os::FileMapping> mapping = MapFile(folder.Path() / "mapped.bin");
            if (!mapping) _exit(30);
            InstallBefore(Before::Handler);
            os::InstallMappingFaultHandler();
            os::InstallMappingFaultHandler();
            if (::truncate((folder.Path() / "mapped.bin").c_str(), 0) != 0) _exit(31);
            const std::span<const uint8_t> view = mapping->View();
            if (std::any_of(view.begin(), view.end(), [](uint8_t byte) { return byte != 0; })) _exit(32);
            testsupport::FaultOutsideTheMappings(folder.Path() / "other.bin");
        },
        30);
    ASSERT_TRUE(result.finished);
    EXPECT_TRUE(result.exited) << "signal " << result.signal;
    EXPECT_EQ(result.exitCode, 7);
}

}  // namespace
