#pragma once
#include <cstdint>

namespace rf {

// The engine's clocks. Read through Time:: from game code.
struct TimeState {
    static constexpr double kFixedStep = 0.02;
    static constexpr double kMaxFrameTime = 0.3333333;

    float timeScale = 1.0f;  // global; survives scene loads
    float deltaTime = 0.0f;  // min(real, 1/3 s) * scale; 0.02 inside a fixed step
    float unscaledDeltaTime = 0.0f;
    float smoothDeltaTime = 0.0f;
    double time = 0.0;       // game clock; the fixed clock inside a step
    double fixedTime = 0.0;  // multiple of 0.02, <= game clock
    double realtimeSinceStartup = 0.0;
    uint64_t frameCount = 0;
    bool inFixedStep = false;

    float frameDelta = 0.0f;  // the frame's scaled delta, kept while deltaTime reads 0.02 in a step
    double gameClock = 0.0;   // the frame's game clock, kept while time reads the fixed clock
    bool smoothStarted = false;
};

class Time {
  public:
    static float deltaTime();
    static float fixedDeltaTime() { return static_cast<float>(TimeState::kFixedStep); }
    static float unscaledDeltaTime();
    static float smoothDeltaTime();
    static float time();
    static double timeAsDouble();
    static float realtimeSinceStartup();
    static float timeScale();
    static void setTimeScale(float scale);
    static uint64_t frameCount();
};

}  // namespace rf
