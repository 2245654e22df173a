#pragma once
#include <memory>

#include "game/InputScript.h"
#include "platform/core/Engine.h"

namespace rf {

class UiSystem;

// Notes every press and release of an on-screen button, timed from the scene load before it
// (with an "at scene" line at each load the presses follow), so a session can be written down
// (--record) and replayed as an input script from the same start.
class PressRecorder {
  public:
    PressRecorder(Engine& engine, UiSystem& ui);
    const InputRecorder& recording() const { return *recorder_; }

  private:
    // Shared with the UI's observer, which may outlive this object.
    std::shared_ptr<InputRecorder> recorder_ = std::make_shared<InputRecorder>();
};

}  // namespace rf
