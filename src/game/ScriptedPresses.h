#pragma once
#include <set>
#include <string>
#include <vector>

#include "game/InputScript.h"
#include "platform/core/Engine.h"

namespace rf {

class UiSystem;

// Presses or releases the on-screen button an event names, as a finger would; logs a warning
// when that button is not on screen at `t` seconds, once per button in `warned`.
void pressOnScreen(UiSystem& ui, const InputEvent& e, double t, std::set<std::string>& warned);

// Plays an input script in a running game: each due press or release goes to the on-screen
// button it names, as a finger would, timed from when this system was added.
class ScriptedPresses : public EngineSystem {
  public:
    ScriptedPresses(Engine& engine, std::vector<InputEvent> script)
        : engine_(engine), start_(engine.time().time), player_(std::move(script)) {}
    void processInput() override;

  private:
    Engine& engine_;
    double start_;
    InputScriptPlayer player_;
    std::set<std::string> warned_;
};

}  // namespace rf
