#include "platform/input/KeyBinding.h"

#include <algorithm>
#include <stdexcept>

namespace rf {

const std::vector<KeyBindingPreset>& keyBindingPresets() {
    static const std::vector<KeyBindingPreset> presets = {
        {"throttle", {Key::Right, Key::D}, {PadButton::RightTrigger, PadButton::A}},
        {"brake", {Key::Left, Key::A}, {PadButton::LeftTrigger, PadButton::B}},
        {"leanForward", {Key::Up, Key::W}, {PadButton::DPadUp, PadButton::RightShoulder}},
        {"leanBack", {Key::Down, Key::S}, {PadButton::DPadDown, PadButton::LeftShoulder}},
        {"jump", {Key::Space}, {PadButton::Y}},
        {"pause", {Key::P}, {PadButton::Start}},
        {"confirm", {Key::Return}, {PadButton::A}},
    };
    return presets;
}

void KeyBinding::setPreset(std::string name) {
    if (name.empty()) return;
    for (const KeyBindingPreset& p : keyBindingPresets())
        if (name == p.name) {
            preset_ = name;
            if (keys.empty()) keys = p.keys;
            if (gamepad.empty()) gamepad = p.gamepad;
            return;
        }
    std::string known;
    for (const KeyBindingPreset& p : keyBindingPresets())
        known += (known.empty() ? "" : ", ") + std::string(p.name);
    throw std::invalid_argument("unknown key binding preset '" + name + "' (" + known + ")");
}

bool KeyBinding::anyHeld(const Input& input) const {
    return std::any_of(keys.begin(), keys.end(), [&](Key k) { return input.key(k); }) ||
           std::any_of(gamepad.begin(), gamepad.end(), [&](PadButton b) { return input.padButton(b); });
}

bool KeyBinding::anyWentDown(const Input& input) const {
    return std::any_of(keys.begin(), keys.end(), [&](Key k) { return input.keyDown(k); }) ||
           std::any_of(gamepad.begin(), gamepad.end(), [&](PadButton b) { return input.padButtonDown(b); });
}

void KeyBinding::describe(TypeBuilder<KeyBinding>& t) {
    t.fieldWith("keys", &KeyBinding::keys, "keys",
                [](const nlohmann::json& j, std::vector<Key>& v, FieldContext&) {
                    if (!j.is_array()) throw std::invalid_argument("expected a list of key names");
                    v.clear();
                    for (auto& e : j) {
                        auto k = e.is_string() ? keyFromName(e.get<std::string>()) : std::nullopt;
                        if (!k)
                            throw std::invalid_argument("unknown key " + e.dump() +
                                                        " (names like \"Right\", \"D\", \"Space\")");
                        v.push_back(*k);
                    }
                })
        .fieldWith(
            "gamepad", &KeyBinding::gamepad, "gamepad buttons",
            [](const nlohmann::json& j, std::vector<PadButton>& v, FieldContext&) {
                if (!j.is_array()) throw std::invalid_argument("expected a list of gamepad button names");
                v.clear();
                for (auto& e : j) {
                    auto b = e.is_string() ? padButtonFromName(e.get<std::string>()) : std::nullopt;
                    if (!b)
                        throw std::invalid_argument("unknown gamepad button " + e.dump() +
                                                    " (A, B, X, Y, Back, Start, DPadUp, LeftTrigger, ...)");
                    v.push_back(*b);
                }
            })
        .property("preset", &KeyBinding::preset, &KeyBinding::setPreset);
}

}  // namespace rf
