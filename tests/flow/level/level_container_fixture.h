/*
 * Gives level tests a container that reads real files. SetUp routes debugger and message-box text
 * into log and boxes, publishes the managers and the camera through globals, then initialises the
 * container. A test builds map bytes with a writer and passes them to Load, which stores them in a
 * temporary folder and has the container read that path.
 */
#pragma once
// A level container with the game's system kinds, a camera and the system log captured. The
// generator and formation types read a probe record (a count, then that many int32 values),
// so that the container's use of them shows without their real classes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basics/data/binary_reader.h"
#include "engine/camera/camera.h"
#include "engine/model_info/model_info_globals.h"
#include "engine/model_info/model_info_manager.h"
#include "flow/flow_globals.h"
#include "flow/game_camera.h"
#include "flow/level/new_level_editor.h"
#include "game/game_globals.h"
#include "game/systems/system.h"
#include "game/systems/system_kinds.h"
#include "game/systems/system_manager.h"
#include "game/systems/system_type.h"
#include "platform/os/debugger_output.h"
#include "platform/os/message_box.h"
#include "tests/support/binary_writer.h"
#include "tests/support/temp_folder.h"

namespace levels {

class ProbeRecordSystem : public CSystem {
public:
    bool Load(CBinaryReader& file, int32_t /*mapVersion*/) override {
        int32_t count = 0;
        file.ReadInt32(count);
        // A count larger than the data ends at the short file instead of looping on. The values
        // 61, 62, 63 leave last at 63; running short still returns true, so the caller has to look
        // at the reader's state.
        for (int32_t i = 0; i < count && !file.IsShort(); ++i) file.ReadInt32(last);
        return true;
    }
    using CSystem::Load;
    int32_t last = 0;
};

// A probe record holding the values.
inline std::vector<uint8_t> ProbeRecord(std::initializer_list<int32_t> values) {
    testsupport::BinaryWriter out;
    out.Int32(static_cast<int32_t>(values.size()));
    for (int32_t value : values) out.Int32(value);
    return out.Data();
}

// The table is indexed by SystemType. Without a generator its entry is null, which lets a test
// load a map whose generator class cannot be made; the formation probe is there in both cases.
inline SystemKindTable KindsWithProbes(bool withGenerator) {
    SystemKindTable kinds = GameSystemKinds();
    kinds[static_cast<size_t>(SystemType::NPCGenerator)] =
        withGenerator ? &ConstructKind<CSystem, ProbeRecordSystem> : nullptr;
    kinds[static_cast<size_t>(SystemType::NPCFormation)] = &ConstructKind<CSystem, ProbeRecordSystem>;
    return kinds;
}

class LevelContainer : public ::testing::Test {
protected:
    void SetUp() override {
        // Both sinks capture this fixture, so TearDown must replace them with empty ones before it
        // is destroyed.
        os::SetDebuggerOutputSink([this](std::string_view text) { log += text; });
        os::SetMessageBoxSink(
            [this](std::u16string_view, std::u16string_view text, os::MessageBoxIcon) { boxes.emplace_back(text); });
        g_pSystemManager = &systems;
        g_pModelInfoManager = &modelInfo;
        g_pGameCamera = &camera;
        container.Initialise();
    }
    void TearDown() override {
        // The container is shut down before the globals are reset, while its managers can still be
        // reached.
        container.Uninitialise();
        ResetFlowGlobals();
        os::SetDebuggerOutputSink({});
        os::SetMessageBoxSink({});
    }

    void Load(const testsupport::BinaryWriter& file) {
        file.WriteToFile(folder.Path(), "game.zvm");
        container.LoadMap(folder.Wide() + u"/game.zvm");
    }
    bool Logged(std::string_view text) const { return log.find(text) != std::string::npos; }

    testsupport::TempFolder folder;
    CSystemManager systems{KindsWithProbes(true)};
    CModelInfoManager modelInfo;
    GameCamera camera;
    CNewLevelEditor container;
    std::string log;
    std::vector<std::u16string> boxes;
};

}  // namespace levels
