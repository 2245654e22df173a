/*
 * Checks how the engine runs delayed calls, routines and fixed steps in game time. The fixture
 * puts one Timer on an object, the tests schedule work on it, and run() moves the engine forward
 * by hand, so the test chooses the length of each frame. What happened is then read back from the
 * times the Timer recorded. Tests that change the time scale set it back to 1 at the end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"

namespace rf {
namespace {

class Timer : public Behaviour {
  public:
    std::vector<double> fired;  // game time of each call
    std::vector<double> steps;  // game time of each routine step
    void Fire() { fired.push_back(Time::timeAsDouble()); }
    void FireAndRequeue() {
        Fire();
        invoke("Fire", 0.0f);
    }
    // This coroutine uses the Timer after it suspends, so the Timer has to outlive it. The
    // parameters are taken by value and live in the coroutine's own frame. It also waits after its
    // last step, so it ends one wait later than its final entry in steps.
    Routine Ticker(float wait, int count) {
        for (int i = 0; i < count; ++i) {
            steps.push_back(Time::timeAsDouble());
            co_await WaitForSeconds{wait};
        }
    }
    // invoke finds methods by these names, so a method left out here can't be called by string.
    static void describe(TypeBuilder<Timer>& t) {
        t.method("Fire", &Timer::Fire).method("FireAndRequeue", &Timer::FireAndRequeue);
    }
};

class SchedulerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        registerType<Timer>("Timer");
        obj = engine.createObject("T");
        timer = &obj->addComponent<Timer>();
    }
    void run(int frames, double dt = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) engine.frame(dt);
    }
    Engine engine;
    std::shared_ptr<GameObject> obj;
    Timer* timer = nullptr;
};

TEST_F(SchedulerTest, FixedStepsPerFrame) {
    struct Counter : Behaviour {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto& c = obj->addComponent<Counter>();
    std::vector<int> perFrame;
    for (int i = 0; i < 12; ++i) {
        int before = c.steps;
        engine.frame(1.0 / 60.0);
        perFrame.push_back(c.steps - before);
    }
    // At 0.02 s a step, n frames of 1/60 s hold floor(n / 1.2) steps: 0, 1, 2, 3, 4, 5 after six
    // frames, and still 5 after the seventh. Frames 6 and 12 land exactly on a step and must not
    // lose it to rounding.
    EXPECT_EQ(perFrame, (std::vector<int>{0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1}));
    int before = c.steps;
    // 1/3 s holds 16.67 steps, so 16 run; the rest of the 5 s gives none.
    engine.frame(5.0);  // a long hitch is capped at a third of a second
    EXPECT_EQ(c.steps - before, 16);
    c.steps = 0;
    for (int i = 0; i < 1000; ++i) engine.frame(0.02);
    EXPECT_EQ(c.steps, 1000) << "0.02 s frames never skip a step";
}

TEST_F(SchedulerTest, DelayedCallUnderTimeScales) {
    struct Case {
        float scale;
        int frames;
        size_t expectedCalls;
    };
    // 40 frames are 0.667 s, past the 0.5 s delay. 400 frames at scale 0.001 are only 0.0067 s of
    // game time, and at scale 0 no game time passes.
    for (Case k : {Case{1.0f, 40, 1}, Case{0.001f, 400, 0}, Case{0.0f, 400, 0}}) {
        timer->fired.clear();
        Time::setTimeScale(k.scale);
        run(1);
        timer->invoke("Fire", 0.5f);
        run(k.frames);
        EXPECT_EQ(timer->fired.size(), k.expectedCalls) << "scale " << k.scale;
        timer->cancelInvoke();
    }
    Time::setTimeScale(1.0f);
}

TEST_F(SchedulerTest, DelayZeroRunsEvenWhenFrozenAndRequeuedCallsWaitAFrame) {
    Time::setTimeScale(0.0f);
    run(1);
    timer->invoke("FireAndRequeue", 0.0f);
    run(1);
    EXPECT_EQ(timer->fired.size(), 1u);
    run(1);
    EXPECT_EQ(timer->fired.size(), 2u) << "a zero delay scheduled inside the pass runs in the next frame";
    Time::setTimeScale(1.0f);
}

TEST_F(SchedulerTest, CancelByNameAndQuery) {
    timer->invoke("Fire", 0.1f);
    timer->invoke("Fire", 0.2f);
    timer->invoke("FireAndRequeue", 0.3f);
    EXPECT_TRUE(timer->isInvoking("Fire"));
    // Removes both waiting Fire calls, not just the first one.
    timer->cancelInvoke("Fire");
    EXPECT_FALSE(timer->isInvoking("Fire"));
    EXPECT_TRUE(timer->isInvoking("FireAndRequeue"));
    run(60);
    EXPECT_EQ(timer->fired.size(), 2u);  // FireAndRequeue and the Fire it queued
}

TEST_F(SchedulerTest, SameNameTwiceRunsTwiceInDueOrder) {
    timer->invoke("Fire", 0.2f);
    timer->invoke("Fire", 0.1f);
    run(30);
    ASSERT_EQ(timer->fired.size(), 2u);
    EXPECT_LT(timer->fired[0], timer->fired[1]);
}

TEST_F(SchedulerTest, RoutineWaitsRoundUpToWholeFrames) {
    timer->startRoutine(timer->Ticker(0.1f, 4));
    ASSERT_EQ(timer->steps.size(), 1u) << "the body runs up to its first wait inside the start call";
    run(40);
    ASSERT_EQ(timer->steps.size(), 4u);
    for (size_t i = 1; i < timer->steps.size(); ++i) {
        double gap = timer->steps[i] - timer->steps[i - 1];
        EXPECT_GE(gap, 0.1 - 1e-6);
        EXPECT_LE(gap, 0.1 + 1.0 / 60.0 + 1e-6);
    }
}

TEST_F(SchedulerTest, RoutineUnderTimeScales) {
    for (float scale : {0.001f, 0.0f}) {
        timer->steps.clear();
        Time::setTimeScale(scale);
        run(1);
        timer->startRoutine(timer->Ticker(0.5f, 3));
        run(300);
        EXPECT_EQ(timer->steps.size(), 1u) << "scale " << scale;
        timer->stopAllRoutines();
    }
    Time::setTimeScale(1.0f);
}

TEST_F(SchedulerTest, DeactivationStopsRoutinesButKeepsDelayedCalls) {
    timer->startRoutine(timer->Ticker(0.05f, 100));
    timer->invoke("Fire", 0.2f);
    // Two frames are 0.033 s, too short for the 0.05 s wait or the 0.2 s call, so both are still
    // pending at the deactivation.
    run(2);
    size_t stepsBefore = timer->steps.size();
    obj->setActive(false);
    run(30);
    EXPECT_EQ(timer->steps.size(), stepsBefore);
    EXPECT_EQ(timer->fired.size(), 1u) << "delayed calls still run on an inactive object";
    obj->setActive(true);
    run(30);
    EXPECT_EQ(timer->steps.size(), stepsBefore) << "stopped routines do not come back";
    log::Capture capture;
    obj->setActive(false);
    EXPECT_EQ(timer->startRoutine(timer->Ticker(0.1f, 2)), 0u);
    EXPECT_TRUE(capture.contains("inactive"));
}

TEST_F(SchedulerTest, DisablingKeepsRoutinesAndDestroyingDropsEverything) {
    timer->startRoutine(timer->Ticker(0.05f, 100));
    timer->setEnabled(false);
    run(12);
    EXPECT_GT(timer->steps.size(), 2u);
    timer->invoke("Fire", 0.1f);
    engine.destroy(*obj);
    // One frame is shorter than the 0.1 s delay, so the count reaches 0 because the call was
    // dropped, not because it ran.
    run(1);
    EXPECT_EQ(engine.pendingCallCount(), 0u);
}

TEST_F(SchedulerTest, UnknownMethodIsLoggedNotFatal) {
    log::Capture capture;
    timer->invoke("NoSuchMethod", 0.0f);
    run(1);
    EXPECT_TRUE(capture.contains("NoSuchMethod"));
}

TEST_F(SchedulerTest, ErrorInsideRoutineEndsOnlyThatRoutine) {
    struct Failing : Behaviour {
        int after = 0;
        Routine Body() {
            co_await NextFrame{};
            throw std::runtime_error("routine broke");
            ++after;
        }
    };
    auto& f = obj->addComponent<Failing>();
    log::Capture capture;
    f.startRoutine(f.Body());
    // Its first step comes at the start and a zero wait resumes it in later frames, so five frames
    // are enough for all three.
    timer->startRoutine(timer->Ticker(0.0f, 3));
    run(5);
    EXPECT_TRUE(capture.contains("routine broke"));
    EXPECT_EQ(timer->steps.size(), 3u);
}

TEST_F(SchedulerTest, ClocksUnderTimeScale) {
    Time::setTimeScale(0.5f);
    run(1, 0.1);
    run(1, 0.1);
    // Game time gets half of each 0.1 s frame, so 0.05 s in the last one and 0.1 s over both,
    // while the unscaled clocks keep the full length.
    EXPECT_NEAR(engine.time().deltaTime, 0.05f, 1e-6);
    EXPECT_NEAR(engine.time().unscaledDeltaTime, 0.1f, 1e-6);
    EXPECT_NEAR(engine.time().time, 0.1, 1e-9);
    EXPECT_NEAR(engine.time().realtimeSinceStartup, 0.2, 1e-9);
    Time::setTimeScale(1.0f);
}

}  // namespace
}  // namespace rf
