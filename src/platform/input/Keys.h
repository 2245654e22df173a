#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rf {

// Keyboard keys by their label. Names in content and scripts: "A".."Z", "0".."9", "Up", "Down",
// "Left", "Right", "Escape", "Space", "Return", "Tab", "Backspace", "LeftShift", "RightShift",
// "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt", "F1".."F12".
enum class Key : uint8_t {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Up,
    Down,
    Left,
    Right,
    Escape,
    Space,
    Return,
    Tab,
    Backspace,
    LeftShift,
    RightShift,
    LeftCtrl,
    RightCtrl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};
constexpr size_t kKeyCount = static_cast<size_t>(Key::Count);

std::optional<Key> keyFromName(std::string_view name);
std::string keyName(Key key);

// Gamepad buttons (SDL game controller layout, Xbox names). LeftTrigger and RightTrigger are
// the analogue triggers read as buttons: pressed past half travel. The four LeftStick
// directions are the left stick read as buttons the same way, so a stick push can be bound
// like any button.
enum class PadButton : uint8_t {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    LeftTrigger,
    RightTrigger,
    LeftStickLeft,
    LeftStickRight,
    LeftStickUp,
    LeftStickDown,
    Count
};
constexpr size_t kPadButtonCount = static_cast<size_t>(PadButton::Count);

std::optional<PadButton> padButtonFromName(std::string_view name);
std::string padButtonName(PadButton button);

// Short captions for the player ("RIGHT", "LEFT SHIFT"; "RT", "LB", "STICK UP").
std::string keyLabel(Key key);
std::string padButtonLabel(PadButton button);

// Sticks in -1..1 (x right, y down as SDL reports), triggers in 0..1.
enum class PadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
constexpr size_t kPadAxisCount = static_cast<size_t>(PadAxis::Count);

}  // namespace rf
