#pragma once
// One headless ride of a course by the course rider, with flips planned at chosen jumps: the
// presses it made, how far it got and how it ended.
#include <vector>

#include "game/riders/BikeFeel.h"
#include "game/riders/CourseRider.h"

namespace rf {

// A flip at a jump: once the bike is past `jumpFrom` and airborne, the rider waits `wait`
// seconds, then holds lean back (back flip) or lean forward (front flip) until the bike has
// turned `turn` degrees, and rides on.
struct FlipMove {
    float jumpFrom = 0.0f;
    bool back = true;
    double wait = 0.0;
    float turn = 320.0f;
};

struct CoursePlan {
    std::vector<CourseRider::Mark> marks;
    std::vector<FlipMove> flips;
};

struct CourseRideResult {
    bool finished = false;
    bool crashed = false;
    bool outOfTime = false;  // a challenge whose clock ran out before the finish
    float reachedX = 0.0f;   // farthest the bike got
    double seconds = 0.0;
    int frontFlips = 0;
    int backFlips = 0;
    int flipsDone = 0;     // planned flips that were counted
    bool raceWon = false;  // a race ride: finished first, with what the race asks for
    std::vector<InputEvent> presses;
};

// Rides `level` on `bike` with `plan`. With `stopAfterFlips` above zero the ride ends that many
// seconds after the last planned flip was counted (the landing is then part of the ride).
CourseRideResult rideCourse(const GameFactory& games, int level, int bike, const CoursePlan& plan,
                            double maxSeconds = 180.0, double stopAfterFlips = 0.0,
                            HeadlessRide::Hands hands = HeadlessRide::Hands::Buttons);

// Rides race `race` (1-8) on `bike` with `plan` in `game`, from the race's start as a player
// sees it: the flip race's information closed and the riding buttons shown.
CourseRideResult rideRaceCourse(GameRuntime& game, int race, int bike, const CoursePlan& plan,
                                double maxSeconds = 180.0);

// Rides challenge level `challenge` (1-20) on `bike` with `plan` in `game`, from the moment the
// riding buttons show after its objective panel and three-two-one; the ride ends at the finish, a
// crash or when the challenge clock runs out.
CourseRideResult rideChallengeCourse(GameRuntime& game, int challenge, int bike, const CoursePlan& plan,
                                     double maxSeconds = 180.0);

}  // namespace rf
