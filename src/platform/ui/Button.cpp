/*
 * Keeps a count of current holders, from which the tint follows, and fires the press, release and
 * click events as holders come and go.
 */
#include "platform/ui/Button.h"

namespace rf {

Color Button::tint() const {
    if (!interactable) return disabledColor;
    return holders_ > 0 ? pressedColor : normalColor;
}

void Button::holderDown() {
    if (!responds()) return;
    ++holders_;
    onPress.invoke(Component::describe());
}

void Button::holderUp(bool click) {
    // Drops the count before the responds() check, so a button made non-interactable while held
    // does not stay pressed. The guard covers a lift that arrives after OnDisable() zeroed the
    // count.
    if (holders_ > 0) --holders_;
    if (!responds()) return;
    onRelease.invoke(Component::describe());
    // The release handler may have switched the button off.
    if (click && responds()) onClick.invoke(Component::describe());
}

void Button::describe(TypeBuilder<Button>& t) {
    t.field("interactable", &Button::interactable)
        .field("normalColor", &Button::normalColor)
        .field("pressedColor", &Button::pressedColor)
        .field("disabledColor", &Button::disabledColor)
        .field("defaultFocus", &Button::defaultFocus)
        .field("onClick", &Button::onClick)
        .field("onPress", &Button::onPress)
        .field("onRelease", &Button::onRelease);
}

}  // namespace rf
