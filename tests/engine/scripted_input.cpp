/*
 * Plays the input system for tests from scripts that the test keeps hold of. A factory installed
 * by the scoped object makes a scripted system, which in turn makes devices, and each of them
 * shares its script with the test instead of copying it. Device operations are written to the
 * script's call list and then answered from its queue for that operation. A test can therefore
 * queue answers, change state and read the record at any time, even after the code under test has
 * created its devices.
 */
#include "tests/engine/scripted_input.h"

#include <algorithm>
#include <utility>

#include "platform/input/result_codes.h"

namespace zovk::test {

namespace {

// Holds no state of its own beyond the shared script, so two devices made from one script draw on
// the same queued answers and events.
class ScriptedDevice final : public input::Device {
public:
    explicit ScriptedDevice(std::shared_ptr<DeviceScript> script) : m_script(std::move(script)) {}

    const input::DeviceInstance& Instance() const override { return m_script->instance; }
    os::Result SetDataFormat(input::DataFormat format) override {
        return Call("SetDataFormat", std::to_string(static_cast<int>(format)));
    }
    // The window handle is left out of the record; only the flags can be checked.
    os::Result SetCooperativeLevel(framework::WindowHandle, uint32_t flags) override {
        return Call("SetCooperativeLevel", std::to_string(flags));
    }
    os::Result SetBufferSize(uint32_t events) override { return Call("SetBufferSize", std::to_string(events)); }
    os::Result SetAxisRange(uint32_t axis, int32_t min, int32_t max) override {
        return Call("SetAxisRange", std::to_string(axis) + " " + std::to_string(min) + " " + std::to_string(max));
    }
    os::Result Acquire() override { return Call("Acquire"); }
    os::Result Unacquire() override { return Call("Unacquire"); }
    os::Result Poll() override { return Call("Poll"); }

    // Hands over the oldest events first and removes them from the script, so a small buffer
    // drains the queue over several reads: five events read two at a time come as 2, 2 and 1. The
    // count is zeroed before the call is answered, so a failed read reports no events and leaves
    // them queued.
    os::Result GetBufferedData(std::span<input::BufferedEvent> out, uint32_t* count) override {
        *count = 0;
        const os::Result result = Call("GetBufferedData");
        if (os::Failed(result)) return result;
        std::vector<input::BufferedEvent>& events = m_script->events;
        const size_t taken = std::min(out.size(), events.size());
        std::copy_n(events.begin(), taken, out.begin());
        events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(taken));
        *count = static_cast<uint32_t>(taken);
        return result;
    }
    os::Result GetState(input::KeyboardState& state) override { return Read(state, m_script->keys); }
    os::Result GetState(input::MouseDeviceState& state) override { return Read(state, m_script->mouse); }
    os::Result GetState(input::JoystickState& state) override { return Read(state, m_script->joystick); }

    // A queued failure wins over the name table. An offset without a name gives DIERR_NOTFOUND and
    // leaves the name untouched.
    os::Result GetKeyName(uint32_t keyOffset, std::u16string* name) override {
        const os::Result result = Call("GetKeyName", std::to_string(keyOffset));
        if (os::Failed(result)) return result;
        const auto found = m_script->keyNames.find(keyOffset);
        if (found == m_script->keyNames.end()) return input::DIERR_NOTFOUND;
        *name = found->second;
        return result;
    }

    bool HasForceFeedback() const override { return m_script->forceFeedback; }

private:
    // Records the call before looking up its answer, so failed calls are listed too. Arguments
    // follow the operation after a blank, but the answer is looked up by the operation alone.
    os::Result Call(const std::string& operation, const std::string& arguments = "") {
        m_script->calls.push_back(arguments.empty() ? operation : operation + " " + arguments);
        return m_script->Next(operation);
    }
    // Keyboard, mouse and joystick reads all go by the name "GetState". On failure the caller's
    // state keeps its old contents.
    template <typename State>
    os::Result Read(State& out, const State& scripted) {
        const os::Result result = Call("GetState");
        if (os::Succeeded(result)) out = scripted;
        return result;
    }

    std::shared_ptr<DeviceScript> m_script;
};

// Notes the attempt even when it fails, and then leaves the device pointer as it was. Unlike
// queued answers, createResult is not used up: it holds for each attempt until the test changes
// it.
os::Result Make(const std::shared_ptr<DeviceScript>& script, std::unique_ptr<input::Device>* device) {
    script->calls.push_back("Create");
    if (os::Failed(script->createResult)) return script->createResult;
    *device = std::make_unique<ScriptedDevice>(script);
    return os::S_OK;
}

class ScriptedDirectInput final : public input::DirectInput {
public:
    explicit ScriptedDirectInput(std::shared_ptr<InputScript> script) : m_script(std::move(script)) {}

    os::Result CreateKeyboard(std::unique_ptr<input::Device>* device) override {
        return Make(m_script->keyboard, device);
    }
    os::Result CreateMouse(std::unique_ptr<input::Device>* device) override { return Make(m_script->mouse, device); }
    // Matches on the instance id alone, so controllers in one script need distinct ids for each to
    // be reachable.
    os::Result CreateDevice(const input::DeviceInstance& instance, std::unique_ptr<input::Device>* device) override {
        for (const std::shared_ptr<DeviceScript>& controller : m_script->controllers) {
            if (controller->instance.instanceId == instance.instanceId) return Make(controller, device);
        }
        return input::DIERR_DEVICENOTREG;
    }
    // The two kinds of listing have separate results, so a test can fail one and not the other. A
    // callback that returns false ends the listing early, which still counts as success.
    os::Result EnumGameControllers(bool forceFeedbackOnly, const input::EnumDevicesCallback& callback) override {
        const os::Result result = forceFeedbackOnly ? m_script->forceFeedbackEnumResult : m_script->enumResult;
        if (os::Failed(result)) return result;
        for (const std::shared_ptr<DeviceScript>& controller : m_script->controllers) {
            if (forceFeedbackOnly && !controller->forceFeedback) continue;
            if (!callback(controller->instance)) break;
        }
        return result;
    }
    // Goes by product id, not by controller: if two controllers share an id, which they do when
    // both keep the default 0, marking one as xinput answers true for both.
    bool IsXInputDevice(uint32_t productId) override {
        return std::any_of(m_script->controllers.begin(), m_script->controllers.end(), [&](const auto& controller) {
            return controller->xinput && controller->instance.productId == productId;
        });
    }

private:
    std::shared_ptr<InputScript> m_script;
};

}  // namespace

// Compares the whole recorded text, so "SetBufferSize" does not count an entry "SetBufferSize 16".
int DeviceScript::Count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

// Each answer is used once. After one queued failure for "Acquire" the first call fails and the
// second gets S_OK.
os::Result DeviceScript::Next(const std::string& operation) {
    std::deque<os::Result>& queued = results[operation];
    if (queued.empty()) return os::S_OK;
    const os::Result result = queued.front();
    queued.pop_front();
    return result;
}

std::shared_ptr<DeviceScript> InputScript::AddController(uint32_t instanceId, uint32_t productId) {
    auto controller = std::make_shared<DeviceScript>();
    controller->instance = input::DeviceInstance{instanceId, productId, "scripted controller"};
    controllers.push_back(controller);
    return controller;
}

ScopedScriptedInput::ScopedScriptedInput(std::shared_ptr<InputScript> script) {
    // The factory holds its own reference to the script, and reads the available flag anew for
    // each system, so a test can switch it in between.
    input::SetDirectInputFactory([script]() -> std::unique_ptr<input::DirectInput> {
        if (!script->available) return nullptr;
        return std::make_unique<ScriptedDirectInput>(script);
    });
}

// Sets an empty factory rather than the previous one, so these objects should not be nested.
ScopedScriptedInput::~ScopedScriptedInput() { input::SetDirectInputFactory({}); }

}  // namespace zovk::test
