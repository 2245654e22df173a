#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/input/Keys.h"

namespace rf {

// Lets keys and gamepad buttons hold the on-screen button on the same object exactly as a
// finger would: the button is pressed when the first bound key goes down and released (and
// clicked) when the last one comes up. The UI system drives it once per frame.
//
// Content: {"type": "KeyBinding", "keys": ["Right", "D"], "gamepad": ["RightTrigger", "A"]}
// or {"type": "KeyBinding", "preset": "throttle"}, which takes the keys the player bound to
// that control (the input's `bindings()`, defaults until rebound) for any list not given (see
// docs/controls.md).
class KeyBinding : public Component {
  public:
    std::vector<Key> keys;
    std::vector<PadButton> gamepad;

    void setPreset(std::string name);  // throws std::invalid_argument for an unknown preset
    std::string preset() const { return preset_; }

    // The keys and buttons in force: the lists content gave, else the preset's current binding.
    const std::vector<Key>& keysIn(const Input& input) const;
    const std::vector<PadButton>& gamepadIn(const Input& input) const;

    bool anyHeld(const Input& input) const;
    bool anyWentDown(const Input& input) const;

    // Set while this binding holds its button down.
    bool holding = false;
    void OnDisable() override { holding = false; }

    static void describe(TypeBuilder<KeyBinding>& t);

  private:
    std::string preset_;
};

}  // namespace rf
