#include "game/PressRecorder.h"

#include <cmath>

#include "platform/ui/UiSystem.h"

namespace rf {

namespace {
// A press reaches a button in the first game frame after it was made; a script replays an event
// of time T before the first frame that starts at or after T. So the press is written with the
// time its frame started (the end of the frame before), rounded down to the millisecond the
// script keeps, which stays within that frame: the replay presses in the same frame.
double pressTime(const Engine& engine, double start) {
    const TimeState& t = engine.time();
    const double madeAt = t.time - t.frameDelta - start;
    return std::max(0.0, std::floor((madeAt + 1e-6) * 1000.0) / 1000.0);
}
}  // namespace

PressRecorder::PressRecorder(Engine& engine, UiSystem& ui) {
    const double start = engine.time().time;
    ui.addPressObserver([&engine, start, recorder = recorder_](const GameObject& button, bool pressed) {
        recorder->record(pressTime(engine, start), pressed, button.name);
    });
}

}  // namespace rf
