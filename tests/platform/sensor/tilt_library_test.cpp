/*
 * Loads two builds of a small fixture library, one complete and one lacking GetTiltValues, and
 * checks when TiltLibrary hands out its entry points. Load reports whether the library was opened,
 * while Entries stays null unless the whole set was found, so the tests check the two separately.
 * The fixture keeps its initialised state in a global, which makes the order of calls matter:
 * Initialise with a window, then the queries, then Terminate, then Unload.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/os/executable.h"
#include "platform/sensor/tilt_library.h"

namespace {

const std::string kComplete = ZOVK_TILTWISE_FIXTURE;
const std::string kWithoutTilt = ZOVK_TILTWISE_NO_TILT_FIXTURE;

TEST(TiltLibrary, AllFiveEntryPointsAreFoundAndCallable) {
    sensor::TiltLibrary library;
    ASSERT_TRUE(library.Load(kComplete));
    const sensor::EntryPoints* entries = library.Entries();
    ASSERT_NE(entries, nullptr);

    // The fixture returns 0 for a null window and 1 for any other, so failing first shows that the
    // later success comes from the window.
    EXPECT_FALSE(sensor::SensorInitialised(entries->Initialise(nullptr)));
    int window = 0;
    ASSERT_TRUE(sensor::SensorInitialised(entries->Initialise(&window)));
    EXPECT_TRUE(sensor::SensorPresent(entries->CheckForSensors()));

    int32_t message = 0, wparam = 0, lparam = 0;
    // The fixture writes through the first three pointers without checking them, so they must be
    // set. The other 26 are null.
    void* block[29] = {&message, &wparam, &lparam};
    entries->SensorEvent(&window, 0x0201, 7, -3, block);
    EXPECT_EQ(message, 0x0201);
    EXPECT_EQ(wparam, 7);
    EXPECT_EQ(lparam, -3);

    float x = 0, y = 0, z = 0;
    entries->GetTiltValues(&x, &y, &z);
    EXPECT_FLOAT_EQ(x, 0.25f);
    EXPECT_FLOAT_EQ(y, -0.5f);
    EXPECT_FLOAT_EQ(z, 1.0f);

    entries->Terminate();
    EXPECT_FALSE(sensor::SensorPresent(entries->CheckForSensors()));
    library.Unload();
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_EQ(library.Entries(), nullptr);
}

// Its dependency exports a GetTiltValues of its own, which must not stand in for the missing one.
TEST(TiltLibrary, ALibraryLackingAnEntryPointStaysLoadedButIsNotUsed) {
    sensor::TiltLibrary library;
    ASSERT_TRUE(library.Load(kWithoutTilt));
    EXPECT_TRUE(library.IsLoaded());
    EXPECT_EQ(library.Entries(), nullptr);
    library.Unload();
    EXPECT_FALSE(library.IsLoaded());
}

TEST(TiltLibrary, LoadingAnotherLibraryReplacesTheFirst) {
    sensor::TiltLibrary library;
    ASSERT_TRUE(library.Load(kComplete));
    ASSERT_TRUE(library.Load(kWithoutTilt));
    EXPECT_EQ(library.Entries(), nullptr);
    // A failed load also drops the library that was loaded before it.
    EXPECT_FALSE(library.Load("/no/such/folder/libTiltwise.so"));
    EXPECT_FALSE(library.IsLoaded());
}

// The tests run in the build folder, where this relative path names the complete library.
TEST(TiltLibrary, OnlyAFullPathIsLoaded) {
    const std::string relative = std::filesystem::relative(kComplete).string();
    // Shows that the file can be reached by this path, so the refusal below is due to the path
    // being relative.
    ASSERT_TRUE(std::filesystem::exists(relative));
    sensor::TiltLibrary library;
    EXPECT_FALSE(library.Load(relative));
    EXPECT_FALSE(library.Load(sensor::kLibraryFileName));
    EXPECT_FALSE(library.IsLoaded());
}

TEST(TiltLibrary, TheProgramFolderIsTheExecutablesFolder) {
    const std::optional<std::string> executable = os::ExecutablePath();
    ASSERT_TRUE(executable);
    const std::filesystem::path expected = std::filesystem::path(*executable).parent_path() / "libTiltwise.so";
    EXPECT_EQ(sensor::ProgramFolderLibraryPath(), expected.string());
    // The fixtures live in a folder of their own, so the test programs' folder holds none.
    sensor::TiltLibrary library;
    EXPECT_FALSE(library.LoadFromProgramFolder());
    EXPECT_FALSE(library.IsLoaded());
}

TEST(TiltLibrary, ResultRules) {
    struct Case {
        int result;
        bool initialised;
        bool present;
    };
    // Only 0 counts as not initialised and only 1 as present, so 2 and -1 are initialised without
    // a sensor.
    const Case cases[] = {{0, false, false}, {1, true, true}, {2, true, false}, {-1, true, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(sensor::SensorInitialised(c.result), c.initialised) << c.result;
        EXPECT_EQ(sensor::SensorPresent(c.result), c.present) << c.result;
    }
}

}  // namespace
