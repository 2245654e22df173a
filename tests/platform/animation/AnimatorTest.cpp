/*
 * Drives an Animator through a real Engine, frame by frame, and checks what it does to the
 * transforms below it. Each fixture test hands a JSON controller to the animator, changes
 * parameters or switches between runs, and then reads the pose back from a child object, the state
 * names or the recorded event calls. Parameter changes show up in the state only once frames run,
 * so the order of set, run and check matters. The last test needs no engine: it feeds broken JSON
 * straight to the parser and compares the error texts.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/animation/AnimationJson.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"

namespace rf {
namespace {

// One step is 20 ms, so tolerances below are often sized to one or two steps of movement.
constexpr double kFrame = 0.02;

// Keeps what animation events call on it, with the game time of each call.
class EventLog : public Behaviour {
  public:
    struct Call {
        std::string method;
        int arg;
        float time;
    };
    // Calls stay in the order they arrive and pile up until a test clears them.
    std::vector<Call> calls;
    void Hit(int strength) { calls.push_back({"Hit", strength, Time::time()}); }
    void Ping() { calls.push_back({"Ping", 0, Time::time()}); }
    // Throws so that a test can see whether an exception from an event handler gets out of the
    // animator. It leaves no entry in calls.
    void Explode() { throw std::runtime_error("boom"); }
    // Events name their method as text, so a method must be listed here to be reachable from a
    // clip.
    static void describe(TypeBuilder<EventLog>& t) {
        t.method("Hit", &EventLog::Hit).method("Ping", &EventLog::Ping).method("Explode", &EventLog::Explode);
    }
};

// Builds a Rig carrying the animator, with a child Holder that most clips move. Curves with the
// path "Holder" are looked up from the animator's own object, and curves without a path act on the
// Rig itself.
class AnimatorTest : public ::testing::Test {
  protected:
    // The type is registered under a name of its own before any object exists, and the animation
    // system joins the engine before the animator is added.
    void SetUp() override {
        registerType<EventLog>("AnimatorTestEventLog");
        engine.addSystem(std::make_shared<AnimationSystem>(engine));
        rig = engine.createObject("Rig");
        holder = engine.createObject("Holder", &rig->transform());
        animator = &rig->addComponent<Animator>();
    }
    // Replaces whatever controller was set before. A controller that does not parse throws here
    // and so fails the test.
    void use(const char* controllerJson) {
        animator->setController(parseAnimatorController(nlohmann::json::parse(controllerJson)));
    }
    void run(double seconds) {
        // Adding 0.5 rounds to the nearest whole number of frames, so a quotient that lands a hair
        // below it loses no frame: 0.5 s gives 25.5, cut to 25 frames.
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5); i < n; ++i) engine.frame(kFrame);
    }
    Vec3 held() const { return holder->transform().localPosition(); }

    Engine engine;
    std::shared_ptr<GameObject> rig, holder;
    Animator* animator = nullptr;
};

// Idle keeps the holder home; Zoom pulls it back 4 m over one second and stays there.
constexpr const char* kCameraController = R"({
  "parameters": {"cam": false},
  "clips": {
    "idle": {"loop": true, "curves": [{"path": "Holder", "property": "position", "keys": [[0, [0, 0, 0]], [1, [0, 0, 0]]]}]},
    "zoom": {"curves": [{"path": "Holder", "property": "position", "keys": [[0, [0, 0, 0]], [1, [0, 0, -4]]]}]}
  },
  "default": "Idle",
  "states": {"Idle": {"clip": "idle"}, "Zoom": {"clip": "zoom"}},
  "transitions": [
    {"from": "Idle", "to": "Zoom", "when": {"cam": true}},
    {"from": "Zoom", "to": "Idle", "when": {"cam": false}}
  ]
})";

// Also shows that a transition without a blend takes hold within a single frame in both
// directions.
TEST_F(AnimatorTest, BoolParameterSwitchesStatesBothWays) {
    use(kCameraController);
    run(0.1);
    EXPECT_TRUE(animator->isInState("Idle"));
    animator->setBool("cam", true);
    EXPECT_TRUE(animator->getBool("cam"));
    run(kFrame);
    EXPECT_TRUE(animator->isInState("Zoom"));
    run(0.5);
    // Zoom moves 4 m per second, so half a second gives -2. One frame is 0.08 m, and the 0.1
    // tolerance allows for being a frame ahead or behind.
    EXPECT_NEAR(held().z, -2.0f, 0.1f);
    // About 1.5 s in total, well past the clip's end at 1 s.
    run(1.0);
    EXPECT_FLOAT_EQ(held().z, -4.0f) << "a one-shot clip holds its last pose";
    animator->setBool("cam", false);
    run(kFrame);
    EXPECT_TRUE(animator->isInState("Idle"));
    // Idle drives the same property to zero, so the first frame back already shows home with
    // nothing left of Zoom.
    EXPECT_FLOAT_EQ(held().z, 0.0f);
}

// "Pop" doubles the Rig's own scale and brings it back within 0.5 s. A transition from "any" also
// applies while Pop itself is playing, and exit time 1 means one full pass of the clip, with no
// condition needed.
constexpr const char* kPopController = R"({
  "parameters": {"play": "trigger"},
  "default": "Rest",
  "states": {
    "Rest": {},
    "Pop": {"clip": {"curves": [{"property": "scale", "keys": [[0, [1, 1, 1]], [0.25, [2, 2, 2]], [0.5, [1, 1, 1]]]}]}}
  },
  "transitions": [
    {"from": "any", "to": "Pop", "when": {"play": true}},
    {"from": "Pop", "to": "Rest", "exitTime": 1}
  ]
})";

TEST_F(AnimatorTest, TriggerFiresOnceAndIsUsedUp) {
    use(kPopController);
    run(0.1);
    animator->setTrigger("play");
    EXPECT_TRUE(animator->isTriggerSet("play"));
    run(kFrame);
    EXPECT_TRUE(animator->isInState("Pop"));
    // Taking the transition clears the trigger. Were it still set, the "any" transition would
    // restart Pop on each frame.
    EXPECT_FALSE(animator->isTriggerSet("play"));
    // Twelve frames bring the clip next to its peak at 0.25 s: at 0.24 s the scale is 1 + 0.24 /
    // 0.25 = 1.96.
    run(0.24);
    EXPECT_NEAR(rig->transform().localScale().x, 2.0f, 0.1f);
    animator->setTrigger("play");
    run(kFrame);
    // One frame is 0.02 / 0.5 = 0.04 of the clip, so a value under 0.1 can only come from a
    // restart; without one it would be past 0.5.
    EXPECT_LT(animator->normalizedTime(), 0.1f) << "firing again restarts the pop";
    run(0.6);
    EXPECT_TRUE(animator->isInState("Rest")) << "the exit time brings it back";
    // Rest has no clip, so nothing drives the scale any more and it must be back at its starting
    // value.
    EXPECT_FLOAT_EQ(rig->transform().localScale().x, 1.0f);

    // Set and reset happen with no frame between them, so the animator never gets to act on the
    // trigger.
    animator->setTrigger("play");
    animator->resetTrigger("play");
    run(0.1);
    EXPECT_TRUE(animator->isInState("Rest"));
}

// A controller with a single state needs no "default". Both cases play a 1 s clip that moves
// Holder from x = 0 to 1, and differ only in the loop flag.
TEST_F(AnimatorTest, OnceHoldsTheEndWhileLoopStartsOver) {
    struct Case {
        bool loop;
        float xAfter1250ms;
    };
    for (Case c : {Case{false, 1.0f}, Case{true, 0.25f}}) {
        SCOPED_TRACE(c.loop ? "loop" : "once");
        const std::string json =
            std::string(R"({"states": {"Move": {"clip": {"loop": )") + (c.loop ? "true" : "false") +
            R"(, "curves": [{"path": "Holder", "property": "position", "keys": [[0, [0, 0, 0]], [1, [1, 0, 0]]]}]}}}})";
        use(json.c_str());
        // 63 frames, 1.26 s. Played once, x stays at 1; looped, the clip is a quarter of the way
        // into its second pass. The 0.03 tolerance covers the extra 0.01 s and a frame of offset.
        run(1.26);
        EXPECT_NEAR(held().x, c.xAfter1250ms, 0.03f);
        // Normalised time keeps counting past 1 in both cases; it is not wrapped for a loop nor
        // stopped at the end of a one-shot.
        EXPECT_NEAR(animator->normalizedTime(), 1.25f, 0.03f);
    }
}

// The base layer holds Holder at y = 0 and layer 1 holds it at y = 2, both with constant curves,
// so the result depends on the weight alone and not on the clip time.
TEST_F(AnimatorTest, LayerWeightBlendsAnOverrideLayerOverTheBase) {
    use(R"({"layers": [
      {"states": {"Base": {"clip": {"loop": true, "curves": [{"path": "Holder", "property": "position", "keys": [[0, [0, 0, 0]], [1, [0, 0, 0]]]}]}}}},
      {"weight": 0, "states": {"Lift": {"clip": {"loop": true, "curves": [
          {"path": "Holder", "property": "position", "keys": [[0, [0, 2, 0]], [1, [0, 2, 0]]]}]}}}}
    ]})");
    // Weight 0.5 gives 0 + (2 - 0) x 0.5 = 1. The closing 0 checks that the upper layer's pose
    // leaves no trace once its weight is gone.
    for (float w : {0.0f, 0.5f, 1.0f, 0.0f}) {
        SCOPED_TRACE(w);
        animator->setLayerWeight(1, w);
        EXPECT_FLOAT_EQ(animator->getLayerWeight(1), w);
        run(kFrame);
        EXPECT_FLOAT_EQ(held().y, 2.0f * w);
    }
    log::Capture capture;
    // Layers count from 0 and this controller has two, so 7 is out of range: the setter logs and
    // changes nothing, and the getter answers 0.
    animator->setLayerWeight(7, 1.0f);
    EXPECT_TRUE(capture.contains("no layer 7"));
    EXPECT_FLOAT_EQ(animator->getLayerWeight(7), 0.0f);
}

// A one-shot slide at 4 m per second, so the z position tells how long the state has been playing.
constexpr const char* kSlideController = R"({
  "states": {"Slide": {"clip": {"curves": [{"path": "Holder", "property": "position", "keys": [[0, [0, 0, 0]], [1, [0, 0, -4]]]}]}}}
})";

TEST_F(AnimatorTest, SwitchedOffItHoldsItsPoseAndStartsOverWhenSwitchedOn) {
    use(kSlideController);
    run(0.5);
    // The exact value is kept because the pose must not change at all while the animator is off,
    // not merely stay close.
    const float halfway = held().z;
    EXPECT_NEAR(halfway, -2.0f, 0.1f);
    animator->setEnabled(false);
    run(0.5);
    EXPECT_FLOAT_EQ(held().z, halfway);
    holder->transform().setLocalPosition(Vec3(0, 0, 7));
    run(0.1);
    EXPECT_FLOAT_EQ(held().z, 7.0f) << "others may move it while the animator is off";
    animator->setEnabled(true);
    run(kFrame);
    // One frame after a restart z is at most 0.08 m from the start. Continuing from the stop would
    // give about -2, and leaving the pose alone would give 7.
    EXPECT_NEAR(held().z, 0.0f, 0.1f);
}

// Here the whole object is deactivated instead of the component, and the flag is set before that
// happens.
TEST_F(AnimatorTest, KeepStateOnDisableContinuesWhereItStopped) {
    use(kSlideController);
    animator->keepStateOnDisable = true;
    run(0.5);
    rig->setActive(false);
    run(0.5);
    rig->setActive(true);
    run(kFrame);
    // The 0.5 s spent inactive does not count: with it z would be near -4, and after a restart
    // near 0. The tolerance leaves room for the one frame played since, 0.08 m.
    EXPECT_NEAR(held().z, -2.0f, 0.15f);
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesIt) {
    use(kSlideController);
    run(0.3);
    const float z = held().z;
    engine.time().timeScale = 0.0f;
    // Fifty frames still run; only the game time they add is zero, so the pose must match exactly.
    run(1.0);
    EXPECT_FLOAT_EQ(held().z, z);
    engine.time().timeScale = 1.0f;
    run(0.2);
    EXPECT_LT(held().z, z);
}

// The clip has no curves, so its length is stated outright. In 2.1 s the one-shot passes 0.5 s
// once, while the loop passes it at 0.5 and 1.5 s and would reach it next at 2.5 s.
TEST_F(AnimatorTest, EventsCallNamedMethodsAtTheirTime) {
    auto& log = rig->addComponent<EventLog>();
    struct Case {
        bool loop;
        size_t calls;
    };
    for (Case c : {Case{false, 1}, Case{true, 2}}) {
        SCOPED_TRACE(c.loop ? "loop" : "once");
        // One log and one engine serve both cases, so old calls are cleared and times are measured
        // from the case's own start.
        log.calls.clear();
        const float start = Time::time();
        const std::string json = std::string(R"({"states": {"S": {"clip": {"length": 1, "loop": )") +
                                 (c.loop ? "true" : "false") +
                                 R"(, "events": [{"time": 0.5, "method": "Hit", "arg": 7}]}}}})";
        use(json.c_str());
        run(2.1);
        // Asserted, because the loop below walks over the recorded calls and would prove nothing
        // if there were none.
        ASSERT_EQ(log.calls.size(), c.calls);
        for (size_t i = 0; i < log.calls.size(); ++i) {
            EXPECT_EQ(log.calls[i].method, "Hit");
            EXPECT_EQ(log.calls[i].arg, 7);
            // An event is called in a frame that reaches its time, so it may be up to one frame
            // off; the extra 1e-4 absorbs float rounding.
            EXPECT_NEAR(log.calls[i].time - start, 0.5f + i, kFrame + 1e-4);
        }
    }
}

// The good events come before and after the bad ones, so the last Hit proves that neither an
// exception nor a missing method ends event handling.
TEST_F(AnimatorTest, EventAtTheStartAndBrokenReceiversDoNotStopTheAnimator) {
    auto& log = rig->addComponent<EventLog>();
    use(R"({"states": {"S": {"clip": {"length": 1, "events": [
        {"time": 0, "method": "Ping"}, {"time": 0.2, "method": "Explode"},
        {"time": 0.3, "method": "Nobody"}, {"time": 0.4, "method": "Hit", "arg": 2.0}]}}}})");
    // Must exist before the frames run, since it is what collects the messages checked below.
    log::Capture capture;
    run(0.5);
    // Only Ping and Hit leave an entry. Ping sits at time 0 and must not be skipped by a check for
    // times strictly after the start.
    ASSERT_EQ(log.calls.size(), 2u);
    EXPECT_EQ(log.calls[0].method, "Ping");
    EXPECT_EQ(log.calls[1].arg, 2) << "2.0 in content reaches an int method as 2";
    EXPECT_TRUE(capture.contains("boom"));
    EXPECT_TRUE(capture.contains("'Nobody'"));
}

// Both clips last 1 s, so normalised times equal seconds. Each holds Holder still, at x = 0 in A
// and x = 4 in B, which makes x a direct reading of the blend.
TEST_F(AnimatorTest, ExitTimeAndBlendCrossFadeBetweenStates) {
    use(R"({
      "parameters": {"go": false},
      "default": "A",
      "states": {
        "A": {"clip": {"length": 1, "loop": true, "curves": [{"path": "Holder", "property": "position", "keys": [[0, [0, 0, 0]]]}]}},
        "B": {"clip": {"length": 1, "loop": true, "curves": [{"path": "Holder", "property": "position", "keys": [[0, [4, 0, 0]]]}]}}
      },
      "transitions": [{"from": "A", "to": "B", "when": {"go": true}, "exitTime": 0.5, "blend": 0.5}]
    })");
    run(0.6);
    animator->setBool("go", true);
    // The condition turned true at 0.6, just after the exit point, so A plays on: it is at about
    // 1.1 now and the next chance comes at 1.5.
    run(0.5);
    EXPECT_TRUE(animator->isInState("A")) << "waits for the next pass of normalised time 0.5";
    // At about 1.8 the blend has run for 0.3 of its 0.5 s, so x is near 4 x 0.6 = 2.4. The target
    // already counts as the current state while the blend goes on.
    run(0.7);
    EXPECT_TRUE(animator->isInState("B"));
    EXPECT_TRUE(animator->isInTransition());
    EXPECT_GT(held().x, 0.5f);
    EXPECT_LT(held().x, 3.5f);
    // The blend ended at about 2.0, so only B's pose is left.
    run(0.5);
    EXPECT_FALSE(animator->isInTransition());
    EXPECT_FLOAT_EQ(held().x, 4.0f);
}

// Off has no clip, so going back to it leaves the curves of On undriven. The clip may switch
// Holder off without stopping itself, because the animator sits on the parent.
TEST_F(AnimatorTest, CurvesDriveRotationScaleAndActiveFlagsAndUndrivenOnesReturnToRest) {
    use(R"({
      "parameters": {"on": false},
      "default": "Off",
      "states": {
        "Off": {},
        "On": {"clip": {"length": 1, "curves": [
          {"path": "Holder", "property": "rotation", "keys": [[0, [0, 90, 0]]]},
          {"path": "Holder", "property": "active", "keys": [[0, false], [0.5, true]]}]}}
      },
      "transitions": [{"from": "Off", "to": "On", "when": {"on": true}}, {"from": "On", "to": "Off", "when": {"on": false}}]
    })");
    run(0.1);
    animator->setBool("on", true);
    run(0.2);
    // Flags do not blend: the value of the last key passed holds, so Holder is off until 0.5 s and
    // on afterwards.
    EXPECT_FALSE(holder->activeSelf());
    const Quat q = holder->transform().localRotation();
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::fabs(glm::dot(q, math::euler(0, 90, 0))), 1.0f, 1e-5f);
    run(0.4);
    EXPECT_TRUE(holder->activeSelf());
    animator->setBool("on", false);
    run(kFrame);
    // The identity rotation, with w first: what Holder had before On turned it by 90 degrees.
    EXPECT_NEAR(std::fabs(glm::dot(holder->transform().localRotation(), Quat(1, 0, 0, 0))), 1.0f, 1e-5f);
}

TEST_F(AnimatorTest, UnknownParametersWarnOnceAndChangeNothing) {
    use(kCameraController);
    log::Capture capture;
    animator->setBool("speedIncrease", true);
    animator->setBool("speedIncrease", true);
    // "cam" exists, but as a bool, so it cannot be used as a trigger.
    animator->setTrigger("cam");
    EXPECT_FALSE(animator->getBool("speedIncrease"));
    size_t mentions = 0;
    // Adds one for each log line that holds the quoted name, so the two setters and the getter
    // together may produce just one.
    for (const auto& line : capture.lines()) mentions += line.find("'speedIncrease'") != std::string::npos;
    EXPECT_EQ(mentions, 1u);
    EXPECT_TRUE(capture.contains("no trigger parameter 'cam'"));
    run(0.1);
    // Had setTrigger turned "cam" true, the frames just run would have moved the state to Zoom.
    EXPECT_TRUE(animator->isInState("Idle"));
}

TEST_F(AnimatorTest, MissingTargetsAndNoControllerAreHarmless) {
    run(0.1);                                       // no controller at all
    use(R"({"parameters": {"throttle": false}})");  // parameters only, nothing to play yet
    animator->setBool("throttle", true);
    run(0.1);
    EXPECT_TRUE(animator->getBool("throttle"));
    // A controller with only parameters is valid; it has no layers, yet its parameters can be set
    // and read.
    EXPECT_EQ(animator->layerCount(), 0);
    use(R"({"states": {"S": {"clip": {"curves": [{"path": "Nowhere/Else", "property": "position", "keys": [[0, [1, 1, 1]]]}]}}}})");
    run(0.1);
    // The path leads to no object. The curve must be dropped and not fall back to the Rig, which
    // would then stand at (1, 1, 1).
    EXPECT_EQ(rig->transform().localPosition(), Vec3(0));
    // Starting a state by name reports an unknown one through its result and does not throw.
    EXPECT_FALSE(animator->play("Missing"));
    EXPECT_TRUE(animator->play("S", 0, 0.5f));
}

// Every text here is valid JSON, so the refusal has to come from the controller parser. The
// fragment ties each refusal to its own cause, so that a case cannot pass because of some other
// error.
TEST(AnimatorControllerJsonTest, BrokenContentIsRefusedWithThePlaceNamed) {
    struct Case {
        const char* json;
        const char* problem;
    };
    // Misspelt keys such as 'lenght' are refused as well, so a typing slip in content does not
    // silently fall back to a default.
    const Case cases[] = {
        {R"({"states": {}})", "states"},
        {R"({"states": {"A": {}, "B": {}}})", "must name its default state"},
        {R"({"states": {"A": {"clip": "nope"}}})", "no clip named 'nope'"},
        {R"({"states": {"A": {"clip": {"curves": [{"property": "colour", "keys": [[0, [0,0,0]]]}]}}}})",
         "unknown property 'colour'"},
        {R"({"states": {"A": {"clip": {"curves": [{"property": "position", "keys": [[1, [0,0,0]], [0, [0,0,0]]]}]}}}})",
         "keys: item 1: times must not go backwards"},
        {R"({"states": {"A": {"clip": {"curves": [{"property": "position", "keys": [[0, [0,0]]]}]}}}})",
         "expected [x, y, z]"},
        {R"({"states": {"A": {}}, "transitions": [{"from": "A", "to": "A"}]})",
         "needs a condition or an exit time"},
        {R"({"states": {"A": {}}, "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
         "no state named 'B'"},
        {R"({"states": {"A": {}}, "transitions": [{"from": "any", "to": "A", "when": {"x": true}}]})",
         "no parameter named 'x'"},
        {R"({"parameters": {"t": "trigger"}, "states": {"A": {}}, "transitions": [{"from": "any", "to": "A", "when": {"t": false}}]})",
         "can only be tested for being set"},
        {R"({"parameters": {"p": 3}, "states": {"A": {}}})", "expected false, true or \"trigger\""},
        {R"({"states": {"A": {"clip": {"events": [{"time": 2, "method": "M"}], "length": 1}}}})",
         "after the end"},
        {R"({"states": {"A": {"clip": {"lenght": 1}}}})", "unknown key 'lenght'"},
        {R"({"layers": [{"weight": 2, "states": {"A": {}}}]})", "weight"},
        {R"([1, 2])", "expected an animator controller object"},
        {R"({"parameters": {}, "default": "A"})", "states"},
        {R"({"parameters": {}, "extra": 1})", "unknown key 'extra'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            // A syntax error in the text itself would throw nlohmann's own exception type, which
            // the handler below does not catch, so it cannot pass for a refusal.
            parseAnimatorController(nlohmann::json::parse(c.json));
            // Reached only if nothing was thrown. It records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace rf
