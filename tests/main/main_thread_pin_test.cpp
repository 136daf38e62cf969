// The player pins its main thread to the first processor once the device exists, with the
// threads its driver starts for it: a software driver's threads keep every processor.
#include <gtest/gtest.h>
#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/binary_writer.h"
#include "tests/support/child_process.h"
#include "tests/support/project_writer.h"
#include "tests/support/sprite_sheet_writer.h"
#include "tests/support/temp_folder.h"

namespace {

// The processors a thread may run on, from the kernel's list ("0-3,8").
int AllowedProcessors(const std::filesystem::path& task) {
    std::ifstream status(task / "status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Cpus_allowed_list:", 0) != 0) continue;
        std::stringstream ranges(line.substr(line.find(':') + 1));
        int count = 0;
        std::string range;
        while (std::getline(ranges, range, ',')) {
            const size_t dash = range.find('-');
            count += dash == std::string::npos ? 1 : std::stoi(range.substr(dash + 1)) - std::stoi(range) + 1;
        }
        return count;
    }
    return 0;
}

std::string ThreadName(const std::filesystem::path& task) {
    std::ifstream comm(task / "comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

// While the player runs: the fewest processors any of the software driver's threads may run on,
// and those of the main thread. -1 where no such thread was seen.
struct Seen {
    std::atomic<int> driverLeast{-1};
    std::atomic<int> main{-1};
};

// The process that this one started, if one runs now.
std::optional<std::string> ChildProcess() {
    const std::string parent = std::to_string(getpid());
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string pid = entry.path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        // pid (name) state ppid ...: the name may hold spaces, so the fields count from its end.
        const size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 1));
        std::string state, ppid;
        rest >> state >> ppid;
        if (ppid == parent) return pid;
    }
    return std::nullopt;
}

void Watch(const std::atomic<bool>& done, Seen& seen) {
    while (!done) {
        const std::optional<std::string> child = ChildProcess();
        std::error_code missing;
        for (const auto& task : std::filesystem::directory_iterator("/proc/" + child.value_or("0") + "/task", missing)) {
            const int allowed = AllowedProcessors(task.path());
            if (allowed <= 0) continue;
            if (task.path().filename() == *child) {
                seen.main = allowed;
            } else if (ThreadName(task.path()).rfind("llvmpipe", 0) == 0) {
                const int least = seen.driverLeast;
                if (least < 0 || allowed < least) seen.driverLeast = allowed;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

TEST(MainThreadPin, ASoftwareDriversThreadsKeepEveryProcessor) {
    cpu_set_t mine;
    ASSERT_EQ(sched_getaffinity(0, sizeof mine, &mine), 0);
    const int processors = CPU_COUNT(&mine);
    if (processors < 2) GTEST_SKIP() << "one processor: there is nothing for the driver to keep";

    testsupport::TempFolder game, tools;
    testsupport::ProjectFile().WriteToFile(game.Path(), "zovk.qdp");
    for (const char* sheet : {"zovk.pas", "zovkex.pas"}) {
        testsupport::BinaryWriter().Bytes(testsupport::SpriteSheet{}.Bytes()).WriteToFile(game.Path(), sheet);
    }
    std::filesystem::copy(std::filesystem::path(ZOVK_PLAYER).parent_path() / "fx", game.Path() / "fx",
                          std::filesystem::copy_options::recursive);
    testsupport::ChildRun run;
    run.arguments = {ZOVK_PLAYER, "-quitafterframe:60", "-noerrormsgboxes"};
    run.folder = game.Path();
    run.unset = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    // Mesa's software driver starts as many threads as it sees processors; this many whatever it
    // sees, so that a pinned start shows in their processors.
    run.set = {{"XDG_CONFIG_HOME", (tools.Path() / "config").string()},
               {"XDG_CACHE_HOME", (tools.Path() / "cache").string()},
               {"ALSOFT_DRIVERS", "null"},
               {"LP_NUM_THREADS", "2"}};
    std::atomic<bool> done{false};
    Seen seen;
    std::thread watcher(Watch, std::cref(done), std::ref(seen));
    const testsupport::ChildResult result = testsupport::RunChild(run);
    done = true;
    watcher.join();
    ASSERT_TRUE(result.finished && result.exited) << result.err;
    if (seen.driverLeast < 0) GTEST_SKIP() << "the OpenGL driver started no threads of its own";
    EXPECT_EQ(seen.driverLeast, processors);
    // The first processor is the one the pin asks for; a process kept off it is not pinned.
    if (CPU_ISSET(0, &mine)) {
        EXPECT_EQ(seen.main, 1) << "the main thread runs on the first processor";
    }
}

}  // namespace
