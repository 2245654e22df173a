/*
 * Forwards game code's time queries to the clocks of whichever engine is current, narrowing the
 * ones kept as doubles to float where the signature asks for it.
 */
#include "platform/core/Time.h"

#include "platform/core/Engine.h"

namespace rf {

float Time::deltaTime() {
    return Engine::current().time().deltaTime;
}
float Time::unscaledDeltaTime() {
    return Engine::current().time().unscaledDeltaTime;
}
float Time::smoothDeltaTime() {
    return Engine::current().time().smoothDeltaTime;
}
float Time::time() {
    return static_cast<float>(Engine::current().time().time);
}
double Time::timeAsDouble() {
    return Engine::current().time().time;
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(Engine::current().time().realtimeSinceStartup);
}
float Time::timeScale() {
    return Engine::current().time().timeScale;
}
void Time::setTimeScale(float scale) {
    // A negative scale is stored as 0, so -0.5 halts scaled time instead of reversing it.
    Engine::current().time().timeScale = scale < 0.0f ? 0.0f : scale;
}
uint64_t Time::frameCount() {
    return Engine::current().time().frameCount;
}

}  // namespace rf
