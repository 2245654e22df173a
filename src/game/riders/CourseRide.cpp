#include "game/riders/CourseRide.h"

#include <algorithm>

#include "platform/ui/UiSystem.h"

namespace rf {

namespace {
constexpr const char* kRaceWonPanel = "RaceWon";
constexpr double kFirstPress = 0.316;  // a player's first press comes a moment after the start
// Off a jump: wheels free and the frame this high above the ground below.
constexpr float kAirborneHeight = 1.3f;

struct FlipState {
    const FlipMove* move = nullptr;
    int countedBefore = -1;  // the bike's flips of this kind when it reached the jump
    double airborneAt = -1.0;
    float turned = 0.0f;
    bool done = false;
};

float wrapDegrees(float d) {
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

CourseRideResult rideOn(HeadlessRide& ride, const CoursePlan& plan, double maxSeconds,
                        double stopAfterFlips) {
    CourseRider rider;
    rider.marks = plan.marks;
    std::vector<FlipState> flips;
    for (const FlipMove& m : plan.flips) flips.push_back({&m});
    CourseRideResult out;
    float lastPitch = 0.0f;
    double allFlipsAt = -1.0;
    // Frames are counted too: a game that stands still (a card waiting for its button) ends the
    // ride after as many frames as maxSeconds would take.
    for (int frame = 0; ride.time() < maxSeconds && frame < maxSeconds * 60.0; ++frame) {
        const BikeView v = ride.view();
        out.reachedX = std::max(out.reachedX, v.position.x);
        if (v.crashed || v.finished || v.outOfTime) {
            out.crashed = v.crashed;
            out.finished = v.finished;
            break;
        }
        if (allFlipsAt >= 0 && v.t - allFlipsAt > stopAfterFlips) break;
        const float step = wrapDegrees(v.pitch - lastPitch);
        lastPitch = v.pitch;

        RiderControls c = v.t < kFirstPress ? RiderControls{} : rider.decide(v);
        for (FlipState& f : flips) {
            if (f.done) continue;
            const int counted = f.move->back ? v.backFlips : v.frontFlips;
            if (f.countedBefore < 0) {
                if (v.position.x < f.move->jumpFrom) continue;
                f.countedBefore = counted;
            }
            if (counted > f.countedBefore) {
                f.done = true;
                ++out.flipsDone;
                continue;
            }
            float groundY = 0.0f;
            if (f.airborneAt < 0 && v.inAir && CourseRider::groundHeightAt(v.position.x, groundY) &&
                v.position.y - groundY > kAirborneHeight)
                f.airborneAt = v.t;
            if (f.airborneAt < 0) break;  // flips go in order: later ones wait for this one
            f.turned += f.move->back ? step : -step;
            if (v.t - f.airborneAt >= f.move->wait && f.turned < f.move->turn) {
                c = RiderControls{};
                (f.move->back ? c.back : c.forward) = true;
            }
            break;
        }
        if (allFlipsAt < 0 && stopAfterFlips > 0.0 && !flips.empty() &&
            out.flipsDone == static_cast<int>(flips.size()))
            allFlipsAt = v.t;
        ride.frame(c);
    }
    const BikeView end = ride.view();
    out.seconds = end.t;
    out.frontFlips = end.frontFlips;
    out.backFlips = end.backFlips;
    out.crashed = end.crashed;
    out.finished = end.finished;
    out.outOfTime = end.outOfTime && !end.finished;
    out.presses = ride.presses();
    return out;
}
}  // namespace

CourseRideResult rideCourse(const GameFactory& games, int level, int bike, const CoursePlan& plan,
                            double maxSeconds, double stopAfterFlips, HeadlessRide::Hands hands) {
    auto game = games();
    HeadlessRide ride(*game, level, bike, hands);
    return rideOn(ride, plan, maxSeconds, stopAfterFlips);
}

CourseRideResult rideRaceCourse(GameRuntime& game, int race, int bike, const CoursePlan& plan,
                                double maxSeconds) {
    HeadlessRide ride(game, HeadlessRide::Race{race, bike});
    CourseRideResult out = rideOn(ride, plan, maxSeconds, 0.0);
    // The finish shows the race's verdict at once: won, or lost (second, flips not done, or a bike
    // below the one the race asks for).
    out.raceWon = out.finished && game.ui().isShown(kRaceWonPanel);
    return out;
}

CourseRideResult rideChallengeCourse(GameRuntime& game, int challenge, int bike, const CoursePlan& plan,
                                     double maxSeconds) {
    HeadlessRide ride(game, HeadlessRide::Challenge{challenge, bike});
    return rideOn(ride, plan, maxSeconds, 0.0);
}

}  // namespace rf
