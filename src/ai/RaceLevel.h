#pragma once
// What the opponent's behaviours ask of the running level controller. The level controller
// implements it and installs the reader when its code is linked, so ai never includes the level:
// the opponent reads its control flags and its bike here, the race coordinator holds the
// opponent's throttle open, and the opponent's bar on the HUD shows how far it has come.
// ai::raceLevel() is nullptr while no level controller runs.

namespace rf {

class GameObject;

namespace ai {

class RaceLevel {
  public:
    virtual ~RaceLevel() = default;

    // The opponent's control flags (`isThrottleforwardAI`, `isBrakebackwardAI`).
    virtual bool opponentThrottle() const = 0;
    virtual bool opponentBrake() const = 0;
    // The race coordinator opens (or closes) the opponent's throttle.
    virtual void isThrottledefineForAI(bool forward) = 0;
    // The opponent created in this attempt (nullptr before it exists).
    virtual GameObject* opponentBike() const = 0;
    // The opponent's progress bar: distance left to the finish, or the glide to full after it.
    // Nothing happens in a level without the bar.
    virtual void showOpponentProgress(float distanceToFinish) = 0;
    virtual void glideOpponentProgressToEnd() = 0;
};

// The running level controller, or nullptr.
RaceLevel* raceLevel();
void setRaceLevelSource(RaceLevel* (*source)());

}  // namespace ai
}  // namespace rf
