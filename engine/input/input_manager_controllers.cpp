// The game controllers of the input manager: finding them, their force-feedback twins,
// and reading the first one.
#include "basics/logging.h"
#include "engine/input/input_manager.h"

namespace {

constexpr int32_t kAxisLimit = 1000;
constexpr uint32_t kControllerBufferSize = 1024;

bool Refused(os::Result result, const char* what) {
    LogHResult(result, what);
    return false;
}

}  // namespace

bool CInputManager::InitialiseOtherDevices(framework::WindowHandle) {
    if (m_directInput == nullptr) return false;
    const os::Result listed = m_directInput->EnumGameControllers(false, [this](const input::DeviceInstance& instance) {
        AddGameController(instance);
        return true;
    });
    if (os::Failed(listed)) {
        LogHResult(listed, "EnumerateDevice (Joystick)");
        return true;
    }
    if (FirstController() == nullptr) {
        LogSystemMessage("No Joystick devices found.\n");
        return true;
    }
    if (!ConfigureFirstController()) return false;
    const os::Result twins = m_directInput->EnumGameControllers(
        true, [this](const input::DeviceInstance& instance) { return AddForceFeedbackTwin(instance); });
    if (os::Failed(twins)) LogHResult(twins, "EnumerateDevice (Joystick)");
    return true;
}

bool CInputManager::ConfigureFirstController() {
    input::Device& controller = *FirstController();
    os::Result result = controller.SetAxisRange(input::kAxisX, -kAxisLimit, kAxisLimit);
    if (os::Failed(result)) return Refused(result, "SetProperty (X)(Joystick)");
    result = controller.SetAxisRange(input::kAxisY, -kAxisLimit, kAxisLimit);
    if (os::Failed(result)) return Refused(result, "SetProperty (Y)(Joystick)");
    result = controller.SetBufferSize(kControllerBufferSize);
    if (os::Failed(result)) return Refused(result, "SetProperty (Buffer)(Joystick)");
    return os::Succeeded(controller.Acquire());
}

// Every user gets the controller at the next entry of one count shared by all users, so
// with several users the tables fill with gaps; a full table takes no more.
void CInputManager::AddGameController(const input::DeviceInstance& instance) {
    if (m_directInput->IsXInputDevice(instance.productId)) return;
    for (int user = 0; user < m_userCount; ++user) {
        if (m_controllerCount >= kMaxControllers) return;
        std::unique_ptr<input::Device>& slot = m_controllers[user][m_controllerCount];
        slot.reset();
        if (os::Failed(m_directInput->CreateDevice(instance, &slot)) || slot == nullptr) return;
        if (os::Failed(slot->SetDataFormat(input::DataFormat::ExtendedJoystick))) return;
        if (os::Failed(slot->SetCooperativeLevel(m_window, input::kNonExclusive | input::kForeground))) {
            slot.reset();
            return;
        }
        ++m_controllerCount;
    }
}

// A twin opened for force feedback, for the user whose table holds the same controller.
// No effects are ever played on it; it is held until shutdown.
bool CInputManager::AddForceFeedbackTwin(const input::DeviceInstance& instance) {
    for (int user = 0; user < m_userCount; ++user) {
        for (const std::unique_ptr<input::Device>& controller : m_controllers[user]) {
            if (controller == nullptr) break;
            if (controller->Instance().instanceId != instance.instanceId) continue;
            uint16_t& count = m_forceFeedbackCounts[user];
            if (count >= kMaxControllers) return true;
            std::unique_ptr<input::Device>& slot = m_forceFeedback[user][count++];
            slot.reset();
            if (os::Succeeded(m_directInput->CreateDevice(instance, &slot)) && slot != nullptr) {
                slot->SetCooperativeLevel(m_window, input::kExclusive | input::kForeground);
                slot->SetDataFormat(input::DataFormat::Joystick);
                slot->Acquire();
            }
            return true;
        }
    }
    return false;
}

bool CInputManager::ReadJoystick(input::JoystickState* state) {
    input::Device* controller = FirstController();
    if (controller == nullptr) return true;
    if (os::Failed(controller->Poll())) {
        if (os::Failed(controller->Acquire())) return false;
        if (os::Failed(controller->Poll())) return false;
    }
    return os::Succeeded(controller->GetState(*state));
}
