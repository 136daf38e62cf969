#pragma once
// The optional tilt-sensor library: its five entry points, loaded at run time from the
// program's own folder only.
#include <cstdint>
#include <optional>
#include <string>

namespace sensor {

// The library's file in the program folder.
constexpr const char* kLibraryFileName = "libTiltwise.so";

// The window is the main window's handle; the message parameters keep the width of the
// platform's own (an unsigned and a signed pointer-sized word).
using InitialiseFunction = int (*)(void* window);
using CheckForSensorsFunction = int (*)();
using SensorEventFunction = void (*)(void* window, uint32_t message, uintptr_t wparam, intptr_t lparam, void** dataBlock);
using GetTiltValuesFunction = void (*)(float* x, float* y, float* z);
using TerminateFunction = void (*)();

struct EntryPoints {
    InitialiseFunction Initialise;
    CheckForSensorsFunction CheckForSensors;
    SensorEventFunction SensorEvent;
    GetTiltValuesFunction GetTiltValues;
    TerminateFunction Terminate;
};

// Initialise's result: nonzero means initialised.
constexpr bool SensorInitialised(int initialiseResult) { return initialiseResult != 0; }
// CheckForSensors' result: exactly 1 means a sensor is present.
constexpr bool SensorPresent(int checkResult) { return checkResult == 1; }

// The full path of the library in the executable's folder; nothing when that folder is unknown.
std::optional<std::string> ProgramFolderLibraryPath();

class TiltLibrary {
public:
    TiltLibrary() = default;
    ~TiltLibrary() { Unload(); }
    TiltLibrary(const TiltLibrary&) = delete;
    TiltLibrary& operator=(const TiltLibrary&) = delete;

    // Loads the library by its absolute path (a bare or relative name is refused, so the
    // library search path and the working folder are never searched). True when it loaded,
    // whether or not it has all five entry points. A library loaded already is unloaded first.
    bool Load(const std::string& fullPath);
    bool LoadFromProgramFolder();
    // Unloads the library; the entry points are gone with it.
    void Unload();

    bool IsLoaded() const { return m_handle != nullptr; }
    // The entry points when all five exist, else null: a library lacking one is not used.
    const EntryPoints* Entries() const { return m_complete ? &m_entries : nullptr; }

private:
    void* m_handle = nullptr;
    EntryPoints m_entries{};
    bool m_complete = false;
};

}  // namespace sensor
