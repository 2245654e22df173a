#pragma once
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"

namespace rf::uitest {

// An engine with input and UI, and helpers to lay out a screen in code.
struct UiWorld {
    Engine engine;
    std::shared_ptr<Input> input;
    std::shared_ptr<UiSystem> ui;

    UiWorld() {
        registerUiTypes();
        registerInputTypes();
        input = std::make_shared<Input>(&engine);
        engine.addSystem(input);
        ui = std::make_shared<UiSystem>(engine);
        engine.addSystem(ui);
    }

    void frame(double dt = 1.0 / 60.0) { engine.frame(dt); }

    GameObject& canvas(const std::string& name = "Canvas") {
        auto o = engine.createObject(name);
        o->addComponent<Canvas>();
        return *o;
    }

    // A rect with its anchors (and pivot) at one point of the parent.
    GameObject& rect(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
        auto o = engine.createObject(name, &parent.transform());
        auto& r = o->addComponent<UiRect>();
        r.anchorMin = r.anchorMax = r.pivot = anchor;
        r.anchoredPosition = position;
        r.sizeDelta = size;
        return *o;
    }

    GameObject& stretched(GameObject& parent, const std::string& name) {
        auto o = engine.createObject(name, &parent.transform());
        auto& r = o->addComponent<UiRect>();
        r.setAnchorPreset("stretch");
        r.sizeDelta = {0, 0};
        return *o;
    }

    // A button with an image, centred at `center` (canvas units from the lower-left corner).
    Button& button(GameObject& parent, const std::string& name, Vec2 center, Vec2 size = {100, 100}) {
        GameObject& o = rect(parent, name, {0, 0}, center - size * 0.5f, size);
        o.addComponent<UiImage>();
        return o.addComponent<Button>();
    }
};

// Counts the events of a button.
struct ButtonLog {
    int presses = 0, releases = 0, clicks = 0;
    explicit ButtonLog(Button& b) {
        b.onPress.addListener([this] { ++presses; });
        b.onRelease.addListener([this] { ++releases; });
        b.onClick.addListener([this] { ++clicks; });
    }
};

}  // namespace rf::uitest
