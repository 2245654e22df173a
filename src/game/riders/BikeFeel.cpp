#include "game/riders/BikeFeel.h"

#include <algorithm>
#include <cmath>

#include "game/riders/CourseRide.h"
#include "game/riders/CourseRider.h"
#include "platform/physics/Physics.h"
#include "state/Statics.h"

namespace rf {

namespace {
constexpr double kFrame = 1.0 / 60.0;
constexpr double kThrottleAt = 0.316;  // a player's first press comes a moment after the start
// The checks' riders press the bike's controls struct, as the level's buttons would.
constexpr HeadlessRide::Hands kHands = HeadlessRide::Hands::BikeControls;
}  // namespace

GameFactory headlessGames(const std::filesystem::path& contentDir) {
    return [contentDir] {
        GameRuntime::Options options = GameRuntime::Options::offline(3);
        options.contentDir = contentDir;
        return std::make_unique<GameRuntime>(options);
    };
}

ThrottleOnlyResult throttleOnly(const GameFactory& games, int bike, int level, double maxSeconds,
                                double pressAt) {
    auto game = games();
    HeadlessRide ride(*game, level, bike, kHands);
    ThrottleOnlyResult r;
    while (ride.time() < maxSeconds) {
        const BikeView v = ride.view();
        r.maxPitch = std::max(r.maxPitch, v.pitch);
        if (v.finished || v.crashed) {
            r.outcome =
                v.finished ? ThrottleOnlyResult::Outcome::Finished : ThrottleOnlyResult::Outcome::Crashed;
            r.seconds = v.t;
            return r;
        }
        RiderControls c;
        c.throttle = v.t >= pressAt;
        ride.frame(c);
    }
    r.seconds = ride.time();
    return r;
}

LeanBackResult leanBackAtStandstill(const GameFactory& games, int bike, double seconds) {
    auto game = games();
    HeadlessRide ride(*game, 1, bike, kHands);
    while (ride.time() < 1.0) ride.frame({});  // dropped onto the wheels and settled
    LeanBackResult r;
    const double end = ride.time() + seconds;
    RiderControls c;
    c.back = true;
    while (ride.time() < end) {
        ride.frame(c);
        const BikeView v = ride.view();
        r.maxPitch = std::max(r.maxPitch, v.pitch);
        if (!r.flipped && (v.crashed || v.pitch >= 90.0f || v.pitch < -90.0f)) {
            r.flipped = true;
            r.overAt = seconds - (end - ride.time());
        }
    }
    return r;
}

RiderControls BalancingRider::decide(const BikeView& now) {
    seen_.push_back(now);
    RiderControls c;
    const size_t lag = static_cast<size_t>(std::lround(delay_ / kFrame));
    if (seen_.size() <= lag + 6) {
        c.throttle = true;
        return c;
    }
    // What the rider has seen so far: the pitch `delay` ago and how fast it was moving then.
    const BikeView& seen = seen_[seen_.size() - 1 - lag];
    const BikeView& before = seen_[seen_.size() - 1 - lag - 6];
    // Pitch against the track, as a player sees the bike on a slope.
    const float rate = (seen.pitch - before.pitch) / static_cast<float>(6 * kFrame);
    const float pitch = seen.pitch - CourseRider::groundSlopeAt(seen.position.x);
    // A player reads where the nose is heading, not only where it is.
    const float expected = pitch + rate * static_cast<float>(delay_ + 0.1);
    const float error = expected - target_;
    if (pitch < 8.0f && expected < 8.0f) {
        // Front down: slow to a walking pace, then throttle and a tug back to pop it up.
        c.brake = seen.velocity.x > 6.0f;
        c.throttle = !c.brake;
        c.back = !c.brake && seen.velocity.x > 2.0f;
    } else if (error < -15.0f) {
        c.throttle = true;  // falling back down: throttle and a tug back
        c.back = true;
    } else if (error < 0.0f) {
        c.back = true;  // leaning back keeps it up without picking up speed
    } else if (error < 12.0f) {
        // coast: it comes down slowly
    } else if (error < 25.0f) {
        c.brake = true;  // a dab of rear brake drops it
    } else {
        c.brake = true;
        c.forward = true;
    }
    return c;
}

WheelieResult wheelieHold(const GameFactory& games, int bike, double delay, double trySeconds) {
    auto game = games();
    HeadlessRide ride(*game, 1, bike, kHands);
    BalancingRider rider(delay);
    WheelieResult r;
    double since = -1.0, lastUp = -1.0;
    while (ride.time() < trySeconds) {
        const BikeView v = ride.view();
        if (v.crashed) {
            r.crashed = true;
            break;
        }
        // A wheelie: nose well up and the rear wheel on the ground (a bounce of a few frames is
        // forgiven, as a player would not call that landing).
        const bool up =
            v.spawned && v.pitch >= 12.0f && v.pitch < 90.0f && (v.rearDown || v.t - lastUp < 0.1);
        if (up && v.rearDown) lastUp = v.t;
        if (up) {
            if (since < 0) since = v.t;
            r.held = std::max(r.held, v.t - since);
        } else {
            since = -1.0;
        }
        ride.frame(v.t < kThrottleAt ? RiderControls{} : rider.decide(v));
    }
    return r;
}

FlipPlan levelOneBackFlip() {
    FlipPlan p;
    p.level = 1;
    p.back = true;
    p.jumpFrom = 370.0f;
    return p;
}

FlipPlan levelFourFrontFlip() {
    FlipPlan p;
    p.level = 4;
    p.back = false;
    p.jumpFrom = 300.0f;
    return p;
}

bool rideFlip(const GameFactory& games, int bike, const FlipPlan& plan, int* flipsDone) {
    CoursePlan course;
    if (plan.speed > 0.0f) course.marks.push_back({plan.jumpFrom, plan.speed});
    course.flips.push_back({plan.jumpFrom, plan.back, plan.wait, plan.turn});
    const CourseRideResult r = rideCourse(games, plan.level, bike, course, 150.0, 2.5, kHands);
    if (flipsDone) *flipsDone = r.flipsDone;
    return r.flipsDone > 0 && !r.crashed;
}

FlipResult findFlip(const GameFactory& games, int bike, FlipPlan base) {
    FlipResult r;
    for (float speed : {0.0f, 18.0f, 14.0f, 22.0f, 10.0f}) {
        for (double wait : {0.0, 0.15, 0.3}) {
            for (float turn : {320.0f, 300.0f, 340.0f, 280.0f, 350.0f}) {
                FlipPlan p = base;
                p.speed = speed;
                p.wait = wait;
                p.turn = turn;
                ++r.tried;
                int flips = 0;
                if (rideFlip(games, bike, p, &flips)) {
                    r.found = true;
                    r.plan = p;
                    r.flips = flips;
                    return r;
                }
            }
        }
    }
    return r;
}

}  // namespace rf
