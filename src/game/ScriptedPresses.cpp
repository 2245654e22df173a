#include "game/ScriptedPresses.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/text/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiSystem.h"

namespace rf {

namespace {
bool pressable(const GameObject& o) {
    return o.getComponent<Button>() || o.getComponent<Slider>();
}

bool responds(const GameObject& o) {
    if (auto* b = o.getComponent<Button>()) return b->responds();
    if (auto* s = o.getComponent<Slider>()) return s->responds();
    return false;
}

// Every button or slider the target names, active or not, in the order the UI finds objects.
void collectTargets(const std::vector<std::shared_ptr<GameObject>>& list, const std::string& target,
                    const std::string& lastName, std::vector<GameObject*>& out) {
    for (const auto& o : list) {
        if (!o || o->isMarkedForDestruction()) continue;
        if (o->name == lastName && pressable(*o) && scriptTargetMatches(o->path(), target))
            out.push_back(o.get());
        collectTargets(o->transform().children(), target, lastName, out);
    }
}

std::string lastNameOf(const std::string& target) {
    const auto slash = target.rfind('/');
    return slash == std::string::npos ? target : target.substr(slash + 1);
}
}  // namespace

void pressOnScreen(UiSystem& ui, const InputEvent& e, double t, std::set<std::string>& warned) {
    const bool shown = e.press ? ui.pressButton(e.button) : ui.releaseButton(e.button);
    if (!shown && warned.insert(e.button).second)
        log::warn("input script: button '" + e.button + "' is not on screen at " +
                  text::toString(static_cast<float>(t)) + " (said once per button)");
}

std::string scriptTargetFor(const Engine& engine, const GameObject& button) {
    std::vector<GameObject*> same;
    collectTargets(engine.roots(), button.name, button.name, same);
    return same.size() == 1 ? button.name : "/" + button.path();
}

std::string OnScreenPresser::where(const InputEvent& e) const {
    return scriptName_ + ": line " + std::to_string(e.line);
}

void OnScreenPresser::warnOnce(const InputEvent& e, const std::string& problem) {
    if (warned_.insert(e.button).second)
        log::warn(where(e) + ": " + problem + " (said once per button; the script goes on)");
}

bool OnScreenPresser::apply(const InputEvent& e) {
    if (!e.press) {
        if (auto held = held_.find(e.button); held != held_.end()) {
            const std::string path = held->second;
            held_.erase(held);
            ui_.releaseButton(path);  // false when a scene load has lifted the finger already
            return true;
        }
    }
    std::vector<GameObject*> targets;
    collectTargets(engine_.roots(), e.button, lastNameOf(e.button), targets);
    if (targets.empty()) {
        error_ = where(e) + ": no button or slider '" + e.button + "' in scene " +
                 std::to_string(engine_.activeSceneIndex());
        return false;
    }
    if (!e.press) {
        warnOnce(e, "button '" + e.button + "' is released but was not pressed");
        return true;
    }
    GameObject* shown = nullptr;
    for (GameObject* o : targets)
        if (ui_.windowRect(*o)) {
            shown = o;
            break;
        }
    if (!shown) {
        warnOnce(e, "button '" + e.button + "' is not on screen");
        return true;
    }
    // A finger lands on a button that ignores it as on any other: only the warning tells.
    if (!responds(*shown)) warnOnce(e, "button '" + e.button + "' is not interactable");
    const std::string path = "/" + shown->path();
    ui_.pressButton(path);  // a button the script already holds stays held by the one finger
    if (e.click)
        ui_.releaseButton(path);  // the same input step: a tap, which the UI counts as a click
    else
        held_[e.button] = path;
    return true;
}

ScriptedPresses::ScriptedPresses(Engine& engine, std::vector<InputEvent> script, std::string scriptName)
    : engine_(engine), player_(std::move(script)), scriptName_(std::move(scriptName)) {
    player_.sceneLoaded(engine.activeSceneIndex(), engine.time().time);
    playDue();
}

void ScriptedPresses::sceneUnloaded() {
    loadedAt_ = engine_.time().time;  // the new scene is built right after, in this step
}

void ScriptedPresses::render() {
    if (loadedAt_ >= 0) {
        player_.sceneLoaded(engine_.activeSceneIndex(), loadedAt_);
        loadedAt_ = -1.0;
    }
    playDue();
}

// Runs at the end of a frame (and once before the first): the presses queued here reach their
// buttons in the next frame's input step, as a --level ride presses before each frame.
void ScriptedPresses::playDue() {
    if (!error_.empty()) return;
    UiSystem* ui = UiSystem::current();
    if (!ui) return;
    if (!presser_) presser_ = std::make_unique<OnScreenPresser>(engine_, *ui, scriptName_);
    player_.play(
        engine_.time().time,
        [&](const InputEvent& e) {
            if (!error_.empty() || presser_->apply(e)) return;
            error_ = presser_->error();
            engine_.requestQuit();
        },
        [ui](const std::string& path) { return ui->isShown(path); });
}

}  // namespace rf
