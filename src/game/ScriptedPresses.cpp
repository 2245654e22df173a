#include "game/ScriptedPresses.h"

#include "platform/core/Log.h"
#include "platform/text/Format.h"
#include "platform/ui/UiSystem.h"

namespace rf {

void pressOnScreen(UiSystem& ui, const InputEvent& e, double t, std::set<std::string>& warned) {
    const bool shown = e.press ? ui.pressButton(e.button) : ui.releaseButton(e.button);
    if (!shown && warned.insert(e.button).second)
        log::warn("input script: button '" + e.button + "' is not on screen at " +
                  text::toString(static_cast<float>(t)) + " (said once per button)");
}

void ScriptedPresses::processInput() {
    UiSystem* ui = UiSystem::current();
    if (!ui) return;
    const double t = engine_.time().time - start_;
    player_.play(t, [&](const InputEvent& e) { pressOnScreen(*ui, e, t, warned_); });
}

}  // namespace rf
