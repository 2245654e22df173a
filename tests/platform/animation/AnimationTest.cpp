/*
 * Checks the two animation players, the simple one that plays clips by name and the one driven by
 * states and parameters. Components are filled through their type's field readers from JSON, as
 * content would be, or directly in code. Copies made by the engine then play as frames advance the
 * animation system. The tests look at the resulting transforms, at event counts and at what copies
 * of one prototype share.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/animation/Animation.h"
#include "platform/animation/AnimationJson.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"

namespace rf {
namespace {

constexpr double kFrame = 0.02;

// A read context that refuses every object reference, so the JSON in these tests has to do without
// them.
struct NoReferences : FieldContext {
    std::shared_ptr<GameObject> resolveObject(const std::string& reference) override {
        throw std::invalid_argument("no object '" + reference + "'");
    }
};

class TickCounter : public Behaviour {
  public:
    int starts = 0, ends = 0;
    void AtStart() { ++starts; }
    void AtEnd() { ++ends; }
    // Publishes the methods under the names that the clip's events use to call them.
    static void describe(TypeBuilder<TickCounter>& t) {
        t.method("AtStart", &TickCounter::AtStart).method("AtEnd", &TickCounter::AtEnd);
    }
};

class AnimationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        registerAnimationTypes();
        // Frames move animations only through this system, so it has to be in the engine before a
        // test runs any.
        engine.addSystem(std::make_shared<AnimationSystem>(engine));
    }
    void run(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5); i < n; ++i) engine.frame(kFrame);
    }
    void read(Component& c, const char* field, const char* json) {
        NoReferences context;
        c.type()->field(field)->read(c, nlohmann::json::parse(json), context);
    }
    Engine engine;
};

TEST_F(AnimationTest, SimplePlayerPlaysItsDefaultClipAndNamedOnes) {
    // The prototype is built outside the engine, and only the instantiated copy plays.
    auto door = std::make_shared<GameObject>("Door");
    auto made = TypeRegistry::global().find("Animation")->make();
    door->attach(made);
    read(*made, "clips", R"({
      "open": {"curves": [{"property": "position", "keys": [[0, [0, 0, 0]], [1, [1, 0, 0]]]}]},
      "sway": {"loop": true, "curves": [{"property": "rotation", "keys": [[0, [0, 0, -5]], [1, [0, 0, 5]], [2, [0, 0, -5]]]}]}
    })");
    read(*made, "clip", R"("open")");

    auto copy = engine.instantiate(*door);
    auto* animation = copy->getComponent<Animation>();
    ASSERT_NE(animation, nullptr);
    EXPECT_TRUE(animation->isPlaying("open")) << "plays automatically";
    run(0.5);
    // 25 frames reach the middle of the one-second move from 0 to 1. The tolerance allows for one
    // frame, which is 0.02 here.
    EXPECT_NEAR(copy->transform().localPosition().x, 0.5f, 0.03f);
    run(0.7);
    EXPECT_FALSE(animation->isPlaying());
    // At 1.2 s the clip is over, and the object keeps the pose of the last key.
    EXPECT_FLOAT_EQ(copy->transform().localPosition().x, 1.0f);

    EXPECT_TRUE(animation->play("sway"));
    // Longer than the two-second clip, so it is still playing only because it loops.
    run(3.0);
    EXPECT_TRUE(animation->isPlaying("sway"));
    log::Capture capture;
    // An unknown name is refused with a log message and leaves the current clip running.
    EXPECT_FALSE(animation->play("slam"));
    EXPECT_TRUE(capture.contains("no clip 'slam'"));
    EXPECT_TRUE(animation->isPlaying("sway"));
}

TEST_F(AnimationTest, SimplePlayerEventsFireOnceEvenWhileTimeStands) {
    // The registry is global, so the name carries a prefix of its own to avoid clashing with other
    // types.
    registerType<TickCounter>("AnimationTestTickCounter");
    auto object = engine.createObject("Sign");
    auto& counter = object->addComponent<TickCounter>();
    auto& animation = object->addComponent<Animation>();
    animation.clips = parseAnimationClips(nlohmann::json::parse(
        R"({"blink": {"length": 0.5, "events": [{"time": 0, "method": "AtStart"}, {"time": 0.5, "method": "AtEnd"}]}})"));
    engine.time().timeScale = 0.0f;
    ASSERT_TRUE(animation.play("blink"));
    // Ten frames pass at clip time 0, yet the event placed there fires once and not ten times.
    run(0.2);
    EXPECT_EQ(counter.starts, 1);
    EXPECT_EQ(counter.ends, 0);
    engine.time().timeScale = 1.0f;
    // Runs past the end at 0.5 s, where the second event lies exactly on the clip's length and
    // must still fire, once.
    run(1.0);
    EXPECT_EQ(counter.starts, 1);
    EXPECT_EQ(counter.ends, 1);
    EXPECT_FALSE(animation.isPlaying());
}

TEST_F(AnimationTest, AnimatorFromContentIsSharedByCopies) {
    auto prototype = std::make_shared<GameObject>("Panel");
    auto made = TypeRegistry::global().find("Animator")->make();
    prototype->attach(made);
    read(*made, "controller", R"({"parameters": {"Popup": false}, "default": "Small",
        "states": {"Small": {}, "Big": {"clip": {"curves": [{"property": "scale", "keys": [[0, [2, 2, 2]]]}]}}},
        "transitions": [{"from": "Small", "to": "Big", "when": {"Popup": true}}]})");
    read(*made, "speed", "2");
    NoReferences context;
    // States must not be a number. The failed read leaves the earlier controller working, as the
    // copies made below still go from Small to Big.
    EXPECT_THROW(
        made->type()->field("controller")->read(*made, nlohmann::json::parse(R"({"states": 1})"), context),
        std::invalid_argument);

    auto a = engine.instantiate(*prototype);
    auto b = engine.instantiate(*prototype);
    auto* animA = a->getComponent<Animator>();
    auto* animB = b->getComponent<Animator>();
    // The same controller object is shared, while parameter values belong to each copy.
    EXPECT_EQ(animA->controller(), animB->controller());
    EXPECT_FLOAT_EQ(animA->speed(), 2.0f);
    // True means that the method was found and called, not that the trigger exists.
    EXPECT_TRUE(animA->callMethod("setTrigger", std::string("none")));  // unknown trigger: warned, harmless
    animA->setBool("Popup", true);
    run(0.1);
    // Big has a single key at time 0, so its scale of 2 holds as soon as the state is entered.
    EXPECT_FLOAT_EQ(a->transform().localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(b->transform().localScale().x, 1.0f) << "copies keep their own parameters";
}

}  // namespace
}  // namespace rf
