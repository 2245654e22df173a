#include "game/PressRecorder.h"

#include "game/ScriptedPresses.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiSystem.h"

namespace rf {

namespace {
// Notes when a scene has just loaded; its index is the engine's by the time a button is pressed.
class LoadNotes : public EngineSystem {
  public:
    LoadNotes(Engine& engine, std::shared_ptr<double> loadedAt)
        : engine_(engine), loadedAt_(std::move(loadedAt)) {}
    void sceneUnloaded() override { *loadedAt_ = engine_.time().time; }

  private:
    Engine& engine_;
    std::shared_ptr<double> loadedAt_;
};

// A press reaches a button in the first game frame after it was made; a script replays an event
// of time T before the first frame that starts at or after T. So the press is written with the
// time its frame started (the end of the frame before), which the recorder rounds down to the
// millisecond the script keeps: the replay presses in the same frame.
double madeAt(const Engine& engine) {
    const TimeState& t = engine.time();
    return t.time - t.frameDelta;
}
}  // namespace

PressRecorder::PressRecorder(Engine& engine, UiSystem& ui) {
    recorder_->sceneLoaded(engine.activeSceneIndex(), engine.time().time);
    auto loadedAt = std::make_shared<double>(-1.0);
    engine.addSystem(std::make_shared<LoadNotes>(engine, loadedAt));
    ui.addPressObserver([&engine, loadedAt, recorder = recorder_](const GameObject& button, bool pressed) {
        if (*loadedAt >= 0) {
            recorder->sceneLoaded(engine.activeSceneIndex(), *loadedAt);
            *loadedAt = -1.0;
        }
        recorder->record(madeAt(engine), pressed, scriptTargetFor(engine, button));
    });
}

}  // namespace rf
