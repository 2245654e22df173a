#pragma once
#include <map>
#include <string>

#include "game/InputScript.h"
#include "platform/core/Engine.h"

namespace rf {

// Watches every on-screen button and notes when it starts and stops being held, so a ride
// can be written down (--record) and replayed as an input script.
class PressRecorder : public EngineSystem {
public:
    explicit PressRecorder(Engine& engine) : engine_(engine), start_(engine.time().time) {}
    void afterLateUpdate() override;
    const InputRecorder& recording() const { return recorder_; }

private:
    Engine& engine_;
    double start_;
    std::map<std::string, bool> held_;
    InputRecorder recorder_;
};

}  // namespace rf
