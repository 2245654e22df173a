/*
 * Translates keys and pad buttons between their enum values, the names used in content and the
 * captions shown to players. The tables are indexed by enum value, so their order has to match the
 * enums in Keys.h. Name lookups search a table from the front, while the other direction indexes
 * it directly and answers "?" for a value out of range. Key captions are derived from the names,
 * but pad captions have a table of their own.
 */
#include "platform/input/Keys.h"

#include <array>
#include <cctype>

namespace rf {

namespace {

// Built once, on the first call, and shared from then on. Letters, digits and F keys are
// generated; the rest come from a list.
const std::array<std::string, kKeyCount>& keyNames() {
    static const std::array<std::string, kKeyCount> names = [] {
        std::array<std::string, kKeyCount> n;
        // Relies on Key::A being 0, so index and letter offset are the same.
        for (int i = 0; i < 26; ++i) n[i] = std::string(1, static_cast<char>('A' + i));
        for (int i = 0; i < 10; ++i)
            n[static_cast<size_t>(Key::Num0) + i] = std::string(1, static_cast<char>('0' + i));
        // Must keep the enum's order from Up to RightAlt without gaps. The 15 names fill indices
        // 36 to 50, and F1 follows at 51; a name added here without its enum value would shift the
        // later ones and run into the F keys.
        const char* rest[] = {"Up",         "Down",     "Left",      "Right",     "Escape",
                              "Space",      "Return",   "Tab",       "Backspace", "LeftShift",
                              "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt",   "RightAlt"};
        size_t at = static_cast<size_t>(Key::Up);
        for (const char* r : rest) n[at++] = r;
        for (int i = 0; i < 12; ++i) n[static_cast<size_t>(Key::F1) + i] = "F" + std::to_string(i + 1);
        return n;
    }();
    return names;
}

// One entry per PadButton, in enum order. A button added to the enum but not here would leave a
// null pointer at the end, which the lookup would then compare as a string.
const char* const kPadNames[kPadButtonCount] = {"A",
                                                "B",
                                                "X",
                                                "Y",
                                                "Back",
                                                "Guide",
                                                "Start",
                                                "LeftStick",
                                                "RightStick",
                                                "LeftShoulder",
                                                "RightShoulder",
                                                "DPadUp",
                                                "DPadDown",
                                                "DPadLeft",
                                                "DPadRight",
                                                "LeftTrigger",
                                                "RightTrigger",
                                                "LeftStickLeft",
                                                "LeftStickRight",
                                                "LeftStickUp",
                                                "LeftStickDown"};

// Same order as kPadNames. These can't be derived from the names: LeftShoulder is shown as "LB".
const char* const kPadLabels[kPadButtonCount] = {
    "A",           "B",  "X",  "Y",          "BACK",        "GUIDE",      "START",
    "L3",          "R3", "LB", "RB",         "D-PAD UP",    "D-PAD DOWN", "D-PAD LEFT",
    "D-PAD RIGHT", "LT", "RT", "STICK LEFT", "STICK RIGHT", "STICK UP",   "STICK DOWN"};

}  // namespace

// The match is exact and case-sensitive: "Right" is found, "right" is not.
std::optional<Key> keyFromName(std::string_view name) {
    const auto& names = keyNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<Key>(i);
    // Aliases accepted on reading only; keyName still gives "Return" and "Escape".
    if (name == "Enter") return Key::Return;
    if (name == "Esc") return Key::Escape;
    return std::nullopt;
}

std::string keyName(Key key) {
    size_t i = static_cast<size_t>(key);
    return i < kKeyCount ? keyNames()[i] : "?";
}

std::optional<PadButton> padButtonFromName(std::string_view name) {
    for (size_t i = 0; i < kPadButtonCount; ++i)
        if (name == kPadNames[i]) return static_cast<PadButton>(i);
    return std::nullopt;
}

std::string padButtonName(PadButton b) {
    size_t i = static_cast<size_t>(b);
    return i < kPadButtonCount ? kPadNames[i] : "?";
}

std::string keyLabel(Key key) {
    // "LeftShift" -> "LEFT SHIFT": a space before each inner capital, then upper case.
    const std::string name = keyName(key);
    std::string label;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        // Asking for a lower-case letter before the capital keeps runs of capitals together. In
        // "RightCtrl" the C follows a t, giving "RIGHT CTRL"; "F10" stays whole. The casts to
        // unsigned char are needed because the cctype functions are undefined for negative char
        // values.
        if (i > 0 && std::isupper(static_cast<unsigned char>(c)) &&
            std::islower(static_cast<unsigned char>(name[i - 1])))
            label += ' ';
        label += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return label;
}

std::string padButtonLabel(PadButton b) {
    size_t i = static_cast<size_t>(b);
    return i < kPadButtonCount ? kPadLabels[i] : "?";
}

}  // namespace rf
