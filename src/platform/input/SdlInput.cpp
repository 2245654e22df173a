// SDL events into Input. Only the windowed host calls these; headless runs never touch SDL.
#include <SDL.h>

#include <cmath>
#include <cstdint>

#include "platform/input/Input.h"

namespace rf {

namespace {

// Letters, digits and F keys are mapped by offset, which works because both SDL's codes and the
// Key enum run without gaps in these ranges: SDLK_d is 3 past SDLK_a and becomes Key::D. Keycodes
// follow the keyboard layout, so a key is known by its label and not by its position.
std::optional<Key> keyFromSdl(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_ESCAPE:
        // The Android back button acts as Escape.
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        // Both Enter keys become the same Key, so content can't tell them apart.
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_LCTRL:
            return Key::LeftCtrl;
        case SDLK_RCTRL:
            return Key::RightCtrl;
        case SDLK_LALT:
            return Key::LeftAlt;
        case SDLK_RALT:
            return Key::RightAlt;
        default:
            return std::nullopt;
    }
}

// The triggers and the stick directions have no case here because SDL reports them as axes, not
// buttons. Buttons without a PadButton value give nullopt and are ignored by the caller.
std::optional<PadButton> padButtonFromSdl(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE:
            return PadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return PadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return PadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::DPadRight;
        default:
            return std::nullopt;
    }
}

std::optional<PadAxis> padAxisFromSdl(Uint8 a) {
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return PadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY:
            return PadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return PadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return PadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return PadAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return PadAxis::RightTrigger;
        default:
            return std::nullopt;
    }
}

}  // namespace

// Turns one SDL event into calls on Input's own press, touch, pad and sensor methods. Mouse and
// fingers share the touch path, told apart by pointer id. Event types without a case are ignored.
void Input::handleSdlEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key makes SDL send further key-down events; letting them through would report
            // new presses for a key that never came up.
            if (e.key.repeat) return;
            if (auto k = keyFromSdl(e.key.keysym.sym))
                (e.type == SDL_KEYDOWN ? pressKey(*k) : releaseKey(*k));
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // SDL's copy of a finger
            mousePosition_ = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
            // Hovering only updates mousePosition_. A move is passed on as a touch only while the
            // left button is down, as a finger can't move without touching.
            if (e.motion.state & SDL_BUTTON_LMASK) touchMove(kMousePointerId, mousePosition_);
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // A touch also arrives as a finger event, so taking SDL's synthetic click as well
            // would press twice. Only the left button acts as a pointer.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            Vec2 p{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
            (e.type == SDL_MOUSEBUTTONDOWN ? touchDown(kMousePointerId, p) : touchUp(kMousePointerId, p));
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Fingers come in 0..1 of the window; the id is unique per finger while it is down.
            Vec2 p{e.tfinger.x * windowSize_.x, e.tfinger.y * windowSize_.y};
            int64_t id = static_cast<int64_t>(e.tfinger.fingerId);
            // A finger whose id equals the mouse's would be taken for the mouse, so it is moved to
            // INT64_MIN. The swap runs for down, motion and up alike, which keeps one finger under
            // one id for its whole touch.
            if (id == kMousePointerId) id = INT64_MIN;
            if (e.type == SDL_FINGERDOWN)
                fingerDown(id, p);
            else if (e.type == SDL_FINGERMOTION)
                touchMove(id, p);
            else
                touchUp(id, p);
            return;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            // In an added event "which" is a device index, valid only for opening. Everything
            // later goes by the joystick instance id, which stays the same while the pad is
            // connected.
            SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
            if (!c) return;
            int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            if (sdlPads_.count(id)) {
                SDL_GameControllerClose(c);  // already open: SDL keeps one reference per open
                return;
            }
            sdlPads_[id] = c;
            connectPad(id);
            return;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            // Here "which" is already the instance id, unlike in the added event, so it can be
            // looked up directly.
            int id = e.cdevice.which;
            if (auto it = sdlPads_.find(id); it != sdlPads_.end()) {
                // The handle is closed before its entry is erased, since the map holds the pointer
                // needed for closing.
                SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
                sdlPads_.erase(it);
            }
            disconnectPad(id);
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // The event's "which" is the instance id that connectPad was given, so presses reach
            // the right pad.
            if (auto b = padButtonFromSdl(e.cbutton.button))
                (e.type == SDL_CONTROLLERBUTTONDOWN ? pressPadButton(*b, e.cbutton.which)
                                                    : releasePadButton(*b, e.cbutton.which));
            return;
        case SDL_CONTROLLERAXISMOTION:
            // Dividing by 32767 brings SDL's 16-bit values to the ranges of PadAxis: a fully
            // pulled trigger at 32767 gives 1.0, and a stick at 16384 gives about 0.5.
            if (auto a = padAxisFromSdl(e.caxis.axis))
                setPadAxis(*a, e.caxis.value / 32767.0f, e.caxis.which);
            return;
        case SDL_SENSORUPDATE:
            // The sensor is looked up again to check its type, because a gyroscope sends the same
            // event with values in other units.
            if (SDL_Sensor* s = SDL_SensorFromInstanceID(e.sensor.which);
                s && SDL_SensorGetType(s) == SDL_SENSOR_ACCEL) {
                // m/s² along the device axes; the game reads g units.
                Pending p{Pending::Sensor};
                p.vector = {e.sensor.data[0] / SDL_STANDARD_GRAVITY, e.sensor.data[1] / SDL_STANDARD_GRAVITY,
                            e.sensor.data[2] / SDL_STANDARD_GRAVITY};
                // A NaN or infinite reading is dropped whole, so one bad component can't get into
                // the game's tilt values.
                if (std::isfinite(p.vector.x) && std::isfinite(p.vector.y) && std::isfinite(p.vector.z))
                    queue(p);
            }
            return;
        case SDL_WINDOWEVENT:
            // SIZE_CHANGED comes for resizes made by the program as well as by the user, while
            // SDL's RESIZED event covers only outside changes. Finger positions are scaled by the
            // window size, so it has to stay current.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                setWindowSize({static_cast<float>(e.window.data1), static_cast<float>(e.window.data2)});
            // A button held while the window loses focus never sees its release.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseEverything();
            return;
        default:
            return;
    }
}

// Opens accelerometers only; SDL sends updates just for sensors that are open. Pads are not opened
// here because SDL sends an added event for each one, including those plugged in at start. The
// sensor subsystem must be initialised first, or there is nothing to count.
void Input::openSdlDevices() {
    for (int i = 0; i < SDL_NumSensors(); ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL)
            if (SDL_Sensor* s = SDL_SensorOpen(i)) sdlSensors_.push_back(s);
}

// Has to run before SDL shuts down, while the handles are still valid. Clearing both containers
// makes a second call harmless and stops a late removed event from closing a pad again.
void Input::closeSdlDevices() {
    for (auto& [id, c] : sdlPads_) SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
    sdlPads_.clear();
    for (void* s : sdlSensors_) SDL_SensorClose(static_cast<SDL_Sensor*>(s));
    sdlSensors_.clear();
}

}  // namespace rf
