#include "game/PressRecorder.h"

#include "platform/ui/UiSystem.h"

namespace rf {

PressRecorder::PressRecorder(Engine& engine, UiSystem& ui) {
    const double start = engine.time().time;
    ui.addPressObserver([&engine, start, recorder = recorder_](const GameObject& button, bool pressed) {
        recorder->record(engine.time().time - start, pressed, button.name);
    });
}

}  // namespace rf
