/*
 * Works out which keys and pad buttons a binding answers to and asks Input about their state.
 * setPreset fills whichever list is still empty from the named control's defaults. On each query
 * keysIn and gamepadIn compare the stored lists with those defaults to choose between the player's
 * binding and the object's own list. anyHeld and anyWentDown go through that pair, so a rebind
 * counts from the next query with nothing to refresh here.
 */
#include "platform/input/KeyBinding.h"

#include <algorithm>
#include <stdexcept>

#include "platform/input/BindingTable.h"

namespace rf {

void KeyBinding::setPreset(std::string name) {
    // An empty name changes nothing, so it can't be used to clear a preset.
    if (name.empty()) return;
    const BindingTable& defaults = BindingTable::defaults();
    const ControlBinding* preset = defaults.find(name);
    if (!preset) {
        std::string known;
        for (const std::string& n : defaults.names()) known += (known.empty() ? "" : ", ") + n;
        throw std::invalid_argument("unknown key binding preset '" + name + "' (" + known + ")");
    }
    // Stored only after the lookup succeeded: an unknown name throws and leaves the binding as it
    // was.
    preset_ = name;
    // Filling only empty lists lets a non-empty "keys" win whether it is read before the preset or
    // after it.
    if (keys.empty()) keys = preset->keys;
    if (gamepad.empty()) gamepad = preset->gamepad;
}

// A list that holds the preset's defaults follows the player's binding of that control; one
// that content (or code) gave keys of its own keeps them. (Copies of a template carry the
// filled lists, so the lists themselves tell, not how they were filled.)
const std::vector<Key>& KeyBinding::keysIn(const Input& input) const {
    // The defaults lookup is dereferenced without a check because setPreset stores only names it
    // found there. The comparison is by content and order: with defaults Right, D a list of D,
    // Right counts as the object's own.
    if (!preset_.empty() && keys == BindingTable::defaults().find(preset_)->keys)
        if (const ControlBinding* b = input.bindings().find(preset_)) return b->keys;
    // Also reached when the player's table has no entry for the preset.
    return keys;
}

// Decided apart from the keys, so a binding can have its own keys and still follow the player's
// pad buttons.
const std::vector<PadButton>& KeyBinding::gamepadIn(const Input& input) const {
    if (!preset_.empty() && gamepad == BindingTable::defaults().find(preset_)->gamepad)
        if (const ControlBinding* b = input.bindings().find(preset_)) return b->gamepad;
    return gamepad;
}

bool KeyBinding::anyHeld(const Input& input) const {
    const auto& k = keysIn(input);
    const auto& g = gamepadIn(input);
    return std::any_of(k.begin(), k.end(), [&](Key key) { return input.key(key); }) ||
           std::any_of(g.begin(), g.end(), [&](PadButton b) { return input.padButton(b); });
}

// True for any bound key that goes down, even while another one is already held. Empty lists give
// false.
bool KeyBinding::anyWentDown(const Input& input) const {
    const auto& k = keysIn(input);
    const auto& g = gamepadIn(input);
    return std::any_of(k.begin(), k.end(), [&](Key key) { return input.keyDown(key); }) ||
           std::any_of(g.begin(), g.end(), [&](PadButton b) { return input.padButtonDown(b); });
}

void KeyBinding::describe(TypeBuilder<KeyBinding>& t) {
    t.fieldWith("keys", &KeyBinding::keys, "keys",
                [](const nlohmann::json& j, std::vector<Key>& v, FieldContext&) {
                    if (!j.is_array()) throw std::invalid_argument("expected a list of key names");
                    // Content replaces the list, it doesn't add to what a preset or template put
                    // there.
                    v.clear();
                    for (auto& e : j) {
                        // A non-string entry such as 5 becomes nullopt, so it gets the same
                        // "unknown key" message as a misspelt name.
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
