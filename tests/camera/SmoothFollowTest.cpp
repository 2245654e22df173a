/*
 * Checks the follow camera through the rig it moves: trailing a target, watching a wreck, instant
 * presets, timed step schedules and routines that run on another object. Each test sets the
 * fixture's rig, body and camera fields, advances simulated time, and compares positions, distance
 * or field of view with values worked out by hand. The schedules are started on the camera itself,
 * while the zoom routines are handed to an owner and live only as long as that owner's object is
 * active. The crash flag and the published camera are static, so they are shared beyond a single
 * object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "CameraRigFixture.h"
#include "riding/Motorcycle_Controller.h"

namespace rf::testing {
namespace {

constexpr float kEps = 1e-3f;

class SmoothFollowTest : public CameraRigFixture {};

// Compares each axis on its own; a tolerance of 0 demands an exact match, which is how the tests
// show that the camera has not moved at all.
void expectNear(const Vec3& actual, const Vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

Vec3 facing(const Transform& t) {
    return t.forward();
}

TEST_F(SmoothFollowTest, StartPublishesItselfAndSwitchesOffItsOwnCameraHalfASecondLater) {
    run(1);
    EXPECT_EQ(SmoothFollow::ins.get(), follow);
    // The checks at 0.44 s and 0.54 s after the first frame bracket the half-second switch-off.
    runSeconds(0.44);
    EXPECT_TRUE(ownCamera->enabled());
    runSeconds(0.1);
    EXPECT_FALSE(ownCamera->enabled());
    EXPECT_TRUE(viewCamera->enabled()) << "the rendering camera lower in the rig stays on";
}

TEST_F(SmoothFollowTest, WithoutTargetTheCameraStaysPut) {
    rig->transform().setPosition({3, 4, 5});
    run(20);
    expectNear(rig->transform().position(), {3, 4, 5}, 0.0f);
}

TEST_F(SmoothFollowTest, TrailsBehindAndAboveWithDampedHeight) {
    // Starts at the right distance behind but 15 too high, so only the height has to ease: the
    // first frame takes it from 20 to 19.4.
    rig->transform().setPosition({0, 20, -10});
    followBody();
    run(1);
    // Height eases by heightDamping * dt = 0.04 of the way; the heading already matches.
    expectNear(rig->transform().position(), {0, 20 + (5 - 20) * 0.04f, -10}, kEps);
    expectNear(facing(rig->transform()), glm::normalize(Vec3(0, 0, 0) - rig->transform().position()), kEps);

    struct Case {
        float heading;
        Vec3 settled;
    };
    // The settled place is 10 behind the heading and 5 up. At heading 90 the body faces +x, so the
    // camera ends at x = -10.
    for (Case c : {Case{0, {0, 5, -10}}, Case{90, {-10, 5, 0}}, Case{180, {0, 5, 10}}}) {
        body->transform().setRotation(math::euler(0, c.heading, 0));
        runSeconds(8);
        expectNear(rig->transform().position(), c.settled, 0.01f);
        expectNear(facing(rig->transform()), glm::normalize(-c.settled), 0.01f);
    }
}

TEST_F(SmoothFollowTest, FollowsDistanceAndHeightChanges) {
    followBody();
    body->transform().setPosition({50, 2, 0});
    follow->distance = 22;
    follow->height = 10;
    runSeconds(8);
    // Both settings are offsets from the body: 2 + 10 gives height 12, and 0 - 22 gives z = -22.
    expectNear(rig->transform().position(), {50, 12, -22}, 0.01f);
}

TEST_F(SmoothFollowTest, AWreckedBikeIsWatchedFromWhereTheCameraStands) {
    followBody();
    runSeconds(4);
    const Vec3 standing = rig->transform().position();
    Motorcycle_Controller::crashed = true;
    // After a crash the camera looks at this child of the bike, not at the followed body. The body
    // is placed 5 above it below, so looking at the wrong one would fail the facing check.
    Transform& watched = bike->transform().child(5);
    for (Vec3 p : {Vec3(4, -3, 2), Vec3(-6, 1, 0)}) {
        watched.setPosition(p);
        body->transform().setPosition(p + Vec3(0, 5, 0));
        run(3);
        expectNear(rig->transform().position(), standing, 0.0f);
        expectNear(facing(rig->transform()), glm::normalize(p - standing), kEps);
    }

    // Once the flag clears it trails again, easing from where it stands.
    Motorcycle_Controller::crashed = false;
    // The last loop pass left the body at (-6, 6, 0), so the camera is drawn to a height of 11.
    // From about 5 the first frame rises only some 0.24, which rules out a jump.
    const Vec3 target = body->transform().position();
    run(1);
    const float y = rig->transform().position().y;
    EXPECT_NEAR(y, standing.y + (target.y + 5 - standing.y) * 0.04f, kEps);
    runSeconds(8);
    expectNear(rig->transform().position(), target + Vec3(0, 5, -10), 0.01f);
}

TEST_F(SmoothFollowTest, InstantOperations) {
    struct Case {
        const char* name;
        std::function<void(SmoothFollow&)> op;
        float distance, height;
    };
    const Case cases[] = {
        {"top", [](SmoothFollow& f) { f.ChangeCameraAngleTop(); }, 10, 10},
        {"normal", [](SmoothFollow& f) { f.ChangeCameraAngleNormal(); }, 10, 3},
        {"zoom out", [](SmoothFollow& f) { f.ChangeCameraDistanceZoomOut(); }, 22, 5},
        {"zoom in", [](SmoothFollow& f) { f.ChangeCameraDistanceZoomIn(); }, 12, 5},
    };
    SmoothFollow& f = *follow;
    for (const Case& c : cases) {
        // Both fields are put back before each operation so that one case's result can't leak into
        // the next.
        f.distance = 10;
        f.height = 5;
        c.op(f);
        EXPECT_EQ(f.distance, c.distance) << c.name;
        EXPECT_EQ(f.height, c.height) << c.name;
    }
}

// Steps of a schedule that ran by a given time, counted from the distance they moved.
int stepsTaken(float startDistance, float distance) {
    // Rounding to the nearest whole step absorbs float drift: a move of 0.22 counts as 2 steps, in
    // either direction.
    return static_cast<int>(std::lround(std::fabs(distance - startDistance) / 0.11f));
}

TEST_F(SmoothFollowTest, StepScheduleRunsNineteenStepsAtTheListedDelays) {
    run(1);
    follow->camerasssDisIN();
    EXPECT_EQ(follow->distance, 10.0f) << "nothing changes at once";
    // Checkpoints between the listed delays; 0.45, 0.65, 0.85 and 0.95 are not in the list.
    struct Check {
        double elapsed;
        int steps;
    };
    double elapsed = 0;
    for (Check c : {Check{0.02, 1}, Check{0.14, 2}, Check{0.44, 7}, Check{0.48, 7}, Check{0.52, 8},
                    Check{0.64, 10}, Check{0.68, 10}, Check{0.86, 13}, Check{0.88, 13}, Check{0.98, 14},
                    Check{1.38, 18}, Check{1.42, 19}, Check{3.0, 19}}) {
        // The checkpoints are absolute times, so only the difference from the previous one is run.
        runSeconds(c.elapsed - elapsed);
        elapsed = c.elapsed;
        EXPECT_EQ(stepsTaken(10, follow->distance), c.steps) << "at " << c.elapsed << " s";
    }
    // Nineteen steps of 0.11 make 2.09, leaving the distance at 7.91.
    EXPECT_NEAR(follow->distance, 10 - 2.09f, kEps);
    EXPECT_EQ(follow->height, 4.0f);
}

TEST_F(SmoothFollowTest, ZoomOutScheduleAddsATenthAtOnceAndOverlappingSchedulesBothRun) {
    run(1);
    follow->camerasssDisOut();
    EXPECT_NEAR(follow->distance, 10.1f, kEps);
    runSeconds(0.7);
    follow->camerasssDisOut();  // a second entry within 1.4 s
    runSeconds(3);
    // Each entry adds 0.1 at once and 2.09 in steps, so two give 14.38. The second begins while
    // the first is still stepping; if it replaced the first, the total would fall short.
    EXPECT_NEAR(follow->distance, 10 + 2 * (0.1f + 2.09f), kEps);
    EXPECT_EQ(follow->height, 3.0f);
}

// Owns routines started on it, as a camera zone does.
class RoutineOwner : public Behaviour {};

class SmoothFollowRoutineTest : public CameraRigFixture {
  protected:
    void SetUp() override {
        CameraRigFixture::SetUp();
        // The camera needs its first frame before a test starts routines on it.
        run(1);
        zone = engine.createObject("Zone");
        owner = &zone->addComponent<RoutineOwner>();
    }
    std::shared_ptr<GameObject> zone;
    RoutineOwner* owner = nullptr;
};

TEST_F(SmoothFollowRoutineTest, DistanceRoutinesStepEveryTenthOfASecondUntilTheirThreshold) {
    struct Case {
        const char* name;
        bool zoomOut;
        float start, afterOneSecond, lo, hi;
    };
    // Steps are 0.2, the first one at once, so ten fall within the first 0.99 s: 10 becomes 12,
    // and 14 becomes 12. The lo and hi bounds allow the last step to pass the threshold by less
    // than one step. A start already at the threshold does not move.
    const Case cases[] = {{"out from 10", true, 10, 12.0f, 15, 15.2f},
                          {"out from 15", true, 15, 15, 15, 15},
                          {"in from 14", false, 14, 12.0f, 10.8f, 11},
                          {"in from 11", false, 11, 11, 11, 11}};
    SmoothFollow& f = *follow;
    for (const Case& c : cases) {
        f.distance = c.start;
        owner->startRoutine(c.zoomOut ? f.camerasssZoomOut() : f.camerasssZoomIN());
        // No frame has run since the start, so this sees the immediate first step; cases that
        // begin at their threshold have none.
        if (c.start != c.afterOneSecond) {
            EXPECT_NEAR(std::fabs(f.distance - c.start), 0.2f, kEps) << c.name;
        }
        runSeconds(0.99);
        EXPECT_NEAR(f.distance, c.afterOneSecond, 0.21f) << c.name;
        runSeconds(5);
        EXPECT_GE(f.distance, c.lo - kEps) << c.name;
        EXPECT_LE(f.distance, c.hi + kEps) << c.name;
    }
}

TEST_F(SmoothFollowRoutineTest, FieldOfViewWideningStopsJustAboveSixty) {
    viewCamera->fieldOfView = 40;
    owner->startRoutine(follow->camerasssZoomOutFieldOfView());
    // The first step covers 0.02 of a gap of 25, taking 40 to 40.5.
    EXPECT_NEAR(viewCamera->fieldOfView, 40 + 25 * 0.02f, kEps)
        << "first step at once, smoothed dt as factor";
    runSeconds(15);
    const float settled = viewCamera->fieldOfView;
    EXPECT_GE(settled, 60.0f);
    EXPECT_LT(settled, 60.6f);
    runSeconds(2);
    // Exact equality shows that the routine has ended; one still easing would have moved on in
    // these 2 s.
    EXPECT_EQ(viewCamera->fieldOfView, settled);
}

// Unlike the widening, this routine has no stopping value: it closes in on 55 by ever smaller
// steps, so only losing its owner ends it.
TEST_F(SmoothFollowRoutineTest, FieldOfViewNarrowingKeepsSteppingUntilItsOwnerGoes) {
    viewCamera->fieldOfView = 70;
    owner->startRoutine(follow->camerasssZoomInFieldOfView());
    runSeconds(5);
    const float early = viewCamera->fieldOfView;
    EXPECT_GT(early, 55.0f);
    EXPECT_LT(early, 70.0f * 0.98f);
    runSeconds(1);
    EXPECT_LT(viewCamera->fieldOfView, early) << "still easing toward 55";
    // Deactivating the owner's object stops the routine, although the camera it changes stays
    // active.
    zone->setActive(false);
    const float stopped = viewCamera->fieldOfView;
    runSeconds(1);
    EXPECT_EQ(viewCamera->fieldOfView, stopped) << "the routine ended with its owner's object";
}

TEST_F(SmoothFollowRoutineTest, RoutinesOfTwoOwnersRunSideBySide) {
    auto second = engine.createObject("Zone2");
    auto& other = second->addComponent<RoutineOwner>();
    owner->startRoutine(follow->camerasssZoomOut());
    other.startRoutine(follow->camerasssZoomOut());
    // Both first steps land at once on the same distance, 10 + 2 * 0.2. By 0.49 s each has taken
    // five, giving 12; the tolerance allows for one step of each.
    EXPECT_NEAR(follow->distance, 10.4f, kEps);
    runSeconds(0.49);
    EXPECT_NEAR(follow->distance, 12.0f, 0.41f);
}

TEST_F(SmoothFollowRoutineTest, ARoutineWhoseCameraIsDestroyedEndsQuietly) {
    owner->startRoutine(follow->camerasssZoomOut());
    // The routine belongs to the zone and so outlives the camera it works on; its next resume has
    // to cope with the camera being gone.
    engine.destroy(*rig);
    runSeconds(1);
    EXPECT_FALSE(SmoothFollow::ins);
    run(5);  // the owner goes on without it
    EXPECT_TRUE(zone->activeInHierarchy());
}

}  // namespace
}  // namespace rf::testing
