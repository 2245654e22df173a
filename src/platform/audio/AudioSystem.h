#pragma once
#include <memory>
#include <unordered_set>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Engine.h"

namespace rf {

// Runs the engine's sound once per frame: advances every source of its engine by real time
// (the game's time scale does not slow sound) and hands the result to the sound device.
// Without a device, or when made silent (headless runs, --silent), the same bookkeeping runs
// and nothing is played.
class AudioSystem : public EngineSystem {
  public:
    explicit AudioSystem(Engine& engine, bool silent = false);
    ~AudioSystem() override;

    // True when no device is used.
    bool silent() const { return backend_ == nullptr; }

    void animate(float scaledDt) override;
    void sceneUnloaded() override;

    // One mixer step of `realSeconds` (what animate() does with the frame's real time).
    void mix(float realSeconds);

  private:
    float realFrameSeconds();

    Engine& engine_;
    std::unique_ptr<AudioBackend> backend_;
    std::unordered_set<uint64_t> voices_;  // source ids the device currently knows
    double lastRealtime_ = -1.0;
};

}  // namespace rf
