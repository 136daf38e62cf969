/*
 * Keeps open SDL controllers in a fixed set of slots and answers reads and rumbles by slot number.
 * Both public functions first run Refresh on the one static Pads object, which starts SDL if
 * needed, frees the slots of unplugged controllers, seats new ones and updates SDL's readings;
 * only then do they look the slot up with At. A read is converted to XInput's conventions and
 * compared with the slot's previous read to settle its packet number.
 */
#include "platform/input/pads.h"

#include <SDL.h>

#include <array>
#include <memory>

#include "platform/input/sdl_subsystems.h"
#include "platform/input/state_mapping.h"

namespace input {

namespace {

struct ButtonBit {
    SDL_GameControllerButton button;
    uint16_t bit;
};

constexpr ButtonBit kButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, kPadDPadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, kPadDPadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, kPadDPadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kPadDPadRight},
    {SDL_CONTROLLER_BUTTON_START, kPadStart},
    {SDL_CONTROLLER_BUTTON_BACK, kPadBack},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, kPadLeftThumb},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, kPadRightThumb},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, kPadLeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, kPadRightShoulder},
    {SDL_CONTROLLER_BUTTON_A, kPadA},
    {SDL_CONTROLLER_BUTTON_B, kPadB},
    {SDL_CONTROLLER_BUTTON_X, kPadX},
    {SDL_CONTROLLER_BUTTON_Y, kPadY},
};

// SDL caps a rumble's length; XInput keeps a speed until it is changed.
constexpr Uint32 kRumbleMilliseconds = 0xFFFFFFFF;

// A slot is free exactly while controller is null; last holds the previous read, whose packet
// number carries on.
struct Pad {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID id = -1;
    PadState last;
};

PadState ReadPad(SDL_GameController* controller) {
    PadState state;
    for (const ButtonBit& entry : kButtons) {
        if (SDL_GameControllerGetButton(controller, entry.button) != 0) state.buttons |= entry.bit;
    }
    state.leftTrigger = detail::TriggerByte(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
    state.rightTrigger = detail::TriggerByte(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
    state.thumbLX = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
    // SDL's vertical axes grow downwards, so a stick pushed fully up, -32768, becomes 32767 here.
    state.thumbLY = detail::FlipVertical(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY));
    state.thumbRX = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_RIGHTX);
    state.thumbRY = detail::FlipVertical(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_RIGHTY));
    return state;
}

// Leaves packetNumber out, since a fresh read still has 0 there and would differ from earlier
// numbered ones.
bool SameInput(const PadState& a, const PadState& b) {
    return a.buttons == b.buttons && a.leftTrigger == b.leftTrigger && a.rightTrigger == b.rightTrigger &&
           a.thumbLX == b.thumbLX && a.thumbLY == b.thumbLY && a.thumbRX == b.thumbRX && a.thumbRY == b.thumbRY;
}

class Pads {
public:
    // Closes the controllers in the body, before the members are destroyed and m_systems gives up
    // its hold on SDL.
    ~Pads() {
        for (Pad& pad : m_pads) Close(pad);
    }

    // Brings every pad up to date, lets unplugged ones go and seats new ones.
    void Refresh() {
        // A failed start leaves m_systems null, so the next call tries again.
        if (m_systems == nullptr) m_systems = detail::SdlSubsystems::Start();
        if (m_systems == nullptr) return;
        // Unplugged pads go first so that their slots are free for the controllers seated below.
        for (Pad& pad : m_pads) {
            if (pad.controller != nullptr && SDL_GameControllerGetAttached(pad.controller) != SDL_TRUE) Close(pad);
        }
        for (int index = 0; index < SDL_NumJoysticks(); ++index) {
            // Compares instance ids because device indexes shift as controllers come and go.
            if (SDL_IsGameController(index) == SDL_TRUE && !Seated(SDL_JoystickGetDeviceInstanceID(index))) Seat(index);
        }
        // After seating, so that a pad seated now reports its current state at once.
        SDL_GameControllerUpdate();
    }

    Pad* At(uint32_t userIndex) {
        if (userIndex >= kPadCount || m_pads[userIndex].controller == nullptr) return nullptr;
        return &m_pads[userIndex];
    }

private:
    bool Seated(SDL_JoystickID id) const {
        for (const Pad& pad : m_pads) {
            if (pad.controller != nullptr && pad.id == id) return true;
        }
        return false;
    }

    void Seat(int index) {
        // Takes the lowest free slot; with none free the controller is left out until a later
        // refresh finds room. A failed open leaves the pointer null, so the slot still counts as
        // free.
        for (Pad& pad : m_pads) {
            if (pad.controller != nullptr) continue;
            pad.controller = SDL_GameControllerOpen(index);
            pad.id = SDL_JoystickGetDeviceInstanceID(index);
            pad.last = PadState{};
            return;
        }
    }

    static void Close(Pad& pad) {
        if (pad.controller != nullptr) SDL_GameControllerClose(pad.controller);
        pad = Pad{};
    }

    std::shared_ptr<detail::SdlSubsystems> m_systems;
    std::array<Pad, kPadCount> m_pads;
};

Pads& GetPads() {
    static Pads pads;
    return pads;
}

}  // namespace

bool GetPadState(uint32_t userIndex, PadState* state) {
    Pads& pads = GetPads();
    pads.Refresh();
    Pad* pad = pads.At(userIndex);
    if (pad == nullptr) return false;
    PadState read = ReadPad(pad->controller);
    // With the last read at packet 7, equal input answers 7 again and a newly pressed button 8; a
    // freshly seated pad at rest answers 0.
    read.packetNumber = SameInput(read, pad->last) ? pad->last.packetNumber : pad->last.packetNumber + 1;
    pad->last = read;
    *state = read;
    return true;
}

bool SetPadVibration(uint32_t userIndex, uint16_t leftMotor, uint16_t rightMotor) {
    Pads& pads = GetPads();
    pads.Refresh();
    Pad* pad = pads.At(userIndex);
    if (pad == nullptr) return false;
    SDL_GameControllerRumble(pad->controller, leftMotor, rightMotor, kRumbleMilliseconds);
    return true;
}

}  // namespace input
