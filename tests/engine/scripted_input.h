#pragma once
// A scripted input system behind the DirectInput role: devices that answer what the test
// queued for them and record what was asked of them.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/device.h"
#include "platform/input/direct_input.h"

namespace zovk::test {

struct DeviceScript {
    input::DeviceInstance instance;
    bool forceFeedback = false;
    bool xinput = false;  // a pad of the XInput role
    os::Result createResult = os::S_OK;
    // Answers by operation name ("Acquire", "GetState", ...), oldest first; S_OK once empty.
    std::map<std::string, std::deque<os::Result>> results;
    // Every operation asked for, with its arguments ("SetAxisRange 0 -1000 1000").
    std::vector<std::string> calls;
    // Taken by reads of buffered data.
    std::vector<input::BufferedEvent> events;
    input::KeyboardState keys{};
    input::MouseDeviceState mouse;
    input::JoystickState joystick{};
    std::map<uint32_t, std::u16string> keyNames;

    void Answer(const std::string& operation, os::Result result) { results[operation].push_back(result); }
    int Count(const std::string& call) const;
    os::Result Next(const std::string& operation);
};

struct InputScript {
    bool available = true;  // otherwise the input system cannot start
    std::shared_ptr<DeviceScript> keyboard = std::make_shared<DeviceScript>();
    std::shared_ptr<DeviceScript> mouse = std::make_shared<DeviceScript>();
    // Listed in this order.
    std::vector<std::shared_ptr<DeviceScript>> controllers;
    os::Result enumResult = os::S_OK;
    os::Result forceFeedbackEnumResult = os::S_OK;

    std::shared_ptr<DeviceScript> AddController(uint32_t instanceId, uint32_t productId = 0);
};

// CreateDirectInput makes scripted systems while this lives.
class ScopedScriptedInput {
public:
    explicit ScopedScriptedInput(std::shared_ptr<InputScript> script);
    ~ScopedScriptedInput();
    ScopedScriptedInput(const ScopedScriptedInput&) = delete;
    ScopedScriptedInput& operator=(const ScopedScriptedInput&) = delete;
};

}  // namespace zovk::test
