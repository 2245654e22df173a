#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/InputScript.h"
#include "platform/core/Engine.h"

namespace rf {

class UiSystem;

// Presses or releases the on-screen button an event names, as a finger would; logs a warning
// when that button is not on screen at `t` seconds, once per button in `warned`. For riders made
// in code, whose buttons are the level's own; scripts go through OnScreenPresser.
void pressOnScreen(UiSystem& ui, const InputEvent& e, double t, std::set<std::string>& warned);

// How a script names `button`: its name when no other button or slider of the running scenes
// has it, else its full path from the root.
std::string scriptTargetFor(const Engine& engine, const GameObject& button);

// Puts a script's presses, releases and clicks on the on-screen buttons they name, as a finger
// would. A target that names no button or slider of the running scenes is an error of its line
// (the script cannot mean what it says); one that is there but hidden, inactive or not
// interactable is logged as a warning with its line, once per target, and the script goes on.
class OnScreenPresser {
  public:
    // `scriptName` starts the messages ("journey.txt: line 4: ...").
    OnScreenPresser(Engine& engine, UiSystem& ui, std::string scriptName)
        : engine_(engine), ui_(ui), scriptName_(std::move(scriptName)) {}
    // False, with error() set, when the target names no button.
    bool apply(const InputEvent& e);
    const std::string& error() const { return error_; }

  private:
    std::string where(const InputEvent& e) const;
    void warnOnce(const InputEvent& e, const std::string& problem);

    Engine& engine_;
    UiSystem& ui_;
    std::string scriptName_;
    std::map<std::string, std::string> held_;  // target -> full path of the button it pressed
    std::set<std::string> warned_;
    std::string error_;
};

// Plays an input script in a running game, in any scene and across scene loads: each due line
// goes to the on-screen button it names, reaching it in the first frame that starts at or after
// its time (as in a --level ride); "at scene" and "at shown" lines wait for their moment and
// restart the clock there (an "at shown" passes in the first frame that ends with it on screen). The scene
// loaded when this system is added counts as loaded at that moment. A line that names no button stops the
// game (Engine::requestQuit) with error() set.
class ScriptedPresses : public EngineSystem {
  public:
    ScriptedPresses(Engine& engine, std::vector<InputEvent> script, std::string scriptName = "input script");
    void render() override;
    void sceneUnloaded() override;

    // Every line has been played.
    bool finished() const { return player_.finished(); }
    const InputEvent* next() const { return player_.next(); }
    const std::string& error() const { return error_; }

  private:
    void playDue();

    Engine& engine_;
    InputScriptPlayer player_;
    std::string scriptName_;
    std::unique_ptr<OnScreenPresser> presser_;
    double loadedAt_ = -1.0;  // a scene load the player has not been told of yet
    std::string error_;
};

}  // namespace rf
