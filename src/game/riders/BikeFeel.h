#pragma once
// How a bike feels to a player, measured by riding it headless: throttle alone on the first
// course, lean back from a standstill, a wheelie held by a rider with a human reaction delay, and
// flips off the first and fourth courses' jumps.
#include <functional>
#include <memory>
#include <string>

#include "game/GameRuntime.h"
#include "game/riders/HeadlessRide.h"

namespace rf {

// A fresh game for each ride, as if just launched: rides do not leak into each other.
using GameFactory = std::function<std::unique_ptr<GameRuntime>()>;
GameFactory headlessGames(const std::filesystem::path& contentDir = {});

struct ThrottleOnlyResult {
    enum class Outcome { Finished, Crashed, TimedOut } outcome = Outcome::TimedOut;
    double seconds = 0.0;  // when it finished or crashed
    float maxPitch = 0.0f;
};
// The throttle goes down at `pressAt` seconds and stays down.
ThrottleOnlyResult throttleOnly(const GameFactory& games, int bike, int level = 1, double maxSeconds = 150.0,
                                double pressAt = 0.316);

struct LeanBackResult {
    float maxPitch = 0.0f;  // highest nose-up pitch within the window
    bool flipped = false;   // went over backwards (past upright, or the rider hit the ground)
    double overAt = 0.0;    // seconds after the press when it went over
    bool lifted() const { return maxPitch >= 8.0f; }
};
// Standing on level 1's start, the rider holds only lean back for `seconds`.
LeanBackResult leanBackAtStandstill(const GameFactory& games, int bike, double seconds = 3.0);

// A rider balancing a wheelie who sees the bike's pitch `delay` seconds late and presses the
// buttons a player would: throttle and lean back to bring the front up, brake or lean forward to
// put it down.
class BalancingRider {
  public:
    explicit BalancingRider(double delay = 0.15, float targetPitch = 30.0f)
        : delay_(delay), target_(targetPitch) {}
    RiderControls decide(const BikeView& now);

  private:
    double delay_;
    float target_;
    std::vector<BikeView> seen_;
};

struct WheelieResult {
    double held = 0.0;     // longest wheelie, seconds
    bool crashed = false;  // the rider went over
};
// Rides level 1 from the start with the balancing rider for `trySeconds`.
WheelieResult wheelieHold(const GameFactory& games, int bike, double delay = 0.15, double trySeconds = 14.0);

// A flip off one jump: the rider rides up to the jump, and once airborne over it waits `wait`
// seconds, then holds the lean until the bike has turned `turn` degrees, and rides on.
struct FlipPlan {
    int level = 1;
    bool back = true;       // back flip (lean back) or front flip (lean forward)
    float jumpFrom = 0.0f;  // the jump's take-off stretch starts after this x
    float speed = 0.0f;     // throttle held below this approach speed (m/s); 0: always
    double wait = 0.0;
    float turn = 330.0f;
};
struct FlipResult {
    bool found = false;
    FlipPlan plan;  // the presses that did it
    int tried = 0;
    int flips = 0;  // flips of the wanted kind in the found ride
};
// Searches approach speeds and lean timings for a flip that is landed: after it the bike rides
// on for two seconds without a crash.
FlipResult findFlip(const GameFactory& games, int bike, FlipPlan base);
// One attempt; true when the flip was done and landed.
bool rideFlip(const GameFactory& games, int bike, const FlipPlan& plan, int* flipsDone = nullptr);

// The jumps of the checks: level 1's kicker (back flip) and level 4's cliff (front flip).
FlipPlan levelOneBackFlip();
FlipPlan levelFourFrontFlip();

}  // namespace rf
