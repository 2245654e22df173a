#pragma once
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/UiEvent.h"

namespace rf {

// An on-screen button. It receives pointers over its rectangle (with or without an image) and
// tints the image on its own object by its state. Fingers, the mouse and key bindings all
// reach it the same way: onPress when one goes down on it, onRelease when that one lifts, and
// onClick when it lifts still over the button. Only an active, enabled, interactable button
// responds; each finger or binding holding it is a press of its own.
class Button : public Component {
  public:
    bool interactable = true;
    // Where keyboard and gamepad focus starts on a canvas with navigation.
    bool defaultFocus = false;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};

    UiEvent onClick;
    UiEvent onPress;
    UiEvent onRelease;

    bool responds() const { return interactable && isActiveAndEnabled(); }
    bool isHeld() const { return holders_ > 0; }
    // The colour the button multiplies into its image.
    Color tint() const;

    // What the UI system calls for each holder (finger, mouse, key binding).
    void holderDown();
    void holderUp(bool click);

    void OnDisable() override { holders_ = 0; }

    static void describe(TypeBuilder<Button>& t);

  private:
    int holders_ = 0;
};

}  // namespace rf
