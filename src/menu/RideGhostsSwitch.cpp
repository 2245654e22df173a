/*
 * Builds a labelled button inside a row and lets it flip the stored ride-ghosts setting between 0
 * and 1. The caption is worked out from the store, both when the switch is built and after a
 * click, so there is no separate on/off copy to fall out of step.
 */
#include "menu/RideGhostsSwitch.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "state/RideKeys.h"

namespace rf::menu {

namespace {
constexpr const char* kSwitchName = "RideGhostsSwitch";
}

const char* rideGhostsSwitchText() {
    return rides::switchedOn() ? "GHOSTS: ON" : "GHOSTS: OFF";
}

void addRideGhostsSwitch(GameObject& row) {
    // The child's name marks a row that already has its switch, so a repeated call adds no second
    // one.
    if (row.transform().find(kSwitchName)) return;
    Engine& engine = Engine::current();
    auto object = engine.createObject(kSwitchName, &row.transform());
    UiRect& rect = object->addComponent<UiRect>();
    rect.setAnchorPreset("right");
    rect.anchoredPosition = Vec2(-12, 0);
    rect.sizeDelta = Vec2(166, 44);
    UiImage& background = object->addComponent<UiImage>();
    background.color = Color{0.16f, 0.22f, 0.36f, 1.0f};
    // Half of the 44 height, which rounds the ends fully.
    background.cornerRadius = 22;
    Button& button = object->addComponent<Button>();

    auto caption = engine.createObject("Label", &object->transform());
    UiRect& captionRect = caption->addComponent<UiRect>();
    captionRect.setAnchorPreset("stretch");
    captionRect.sizeDelta = Vec2(0, 0);
    Label& label = caption->addComponent<Label>();
    label.text = rideGhostsSwitchText();
    label.fontSize = 20;
    label.bold = true;
    label.alignment = TextAlign::MiddleCenter;
    label.color = Color{1, 1, 1, 1};
    label.wrap = false;
    // The listener holds a Ref and tests it, since the label may be gone by the time of a click.
    Ref<Label> shown = label.refAs<Label>();
    button.onClick.addListener([shown] {
        state::set(keys::RideGhosts, rides::switchedOn() ? 0 : 1);
        if (Label* l = shown.get()) l->text = rideGhostsSwitchText();
    });
}

}  // namespace rf::menu
