// The held-button trainings, ridden in the shipped scenes with the keys: level 2 stops the ride
// whenever the throttle is let go inside its stretch until the stretch's end is reached once;
// the brake training stops it whenever the brake is let go between its two triggers.
#include <gtest/gtest.h>

#include "game/AutopilotScripts.h"
#include "game/GameRuntime.h"
#include "game/RideRunner.h"
#include "level/GameManager.h"
#include "menu/MenuManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "riding/Motorcycle_Controller.h"
#include "scripting/TutorialTriggers.h"
#include "state/Keys.h"
#include "state/SceneFlow.h"
#include "state/Statics.h"

namespace rf {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class Training : public ::testing::Test {
  protected:
    void SetUp() override {
        resetAllStatics();
        game = std::make_unique<GameRuntime>(GameRuntime::Options::offline(5));
        ASSERT_EQ(game->contentError(), "");
    }
    void TearDown() override {
        game.reset();
        resetAllStatics();
    }
    void load(int level) {
        MenuManager::CurrentLevel = level;
        MenuManager::CurrentBike = 0;
        game->engine().loadSceneNow(sceneflow::freeRideScene(level));
        frames(5);
    }
    void frames(int n) { game->runFrames(n, kFrame); }
    Input& input() { return game->input(); }
    GameManager& gm() { return *GameManager::instance; }
    float bikeX() { return Motorcycle_Controller::instance->body->transform().position().x; }
    // Moves the whole bike, at rest, from its start to `x` on the road, `rise` higher than the start.
    void putBikeAt(float x, float rise) {
        GameObject& root = Motorcycle_Controller::instance->gameObject().transform().root().gameObject();
        const Vec3 shift(x - bikeX(), rise, 0.0f);
        for (Rigidbody* rb : root.getComponentsInChildren<Rigidbody>(true)) {
            rb->transform().setPosition(rb->transform().position() + shift);
            rb->setVelocity(Vec3(0, 0, 0));
        }
        frames(1);
    }
    bool interactable(const Ref<GameObject>& button) { return button->getComponent<Button>()->interactable; }
    // Runs frames until `done`, at most `max`.
    template <class Done>
    bool until(Done done, int max = 60 * 30) {
        for (int i = 0; i < max && !done(); ++i) frames(1);
        return done();
    }
    // A card stops the game: the bike does not move for half a second.
    bool heldStill() {
        const float x = bikeX();
        frames(30);
        return Time::timeScale() == 0.0f && bikeX() == x;
    }

    std::unique_ptr<GameRuntime> game;
};

TEST_F(Training, LevelTwoStopsTheRideWhenTheThrottleIsLetGoUntilTheStretchEnds) {
    load(2);
    const Ref<GameObject> card = gm().trainingLevelThreee;
    input().pressKey(Key::Right);
    ASSERT_TRUE(until([&] { return card->activeInHierarchy(); })) << "the training never started";
    EXPECT_TRUE(heldStill());
    // Only the throttle works while the card shows.
    EXPECT_FALSE(interactable(gm().brakeButton));
    EXPECT_FALSE(interactable(gm().leftButton));
    EXPECT_FALSE(interactable(gm().pauseButton));
    EXPECT_TRUE(interactable(gm().throttleButton));

    input().releaseKey(Key::Right);
    frames(1);
    EXPECT_TRUE(heldStill()) << "letting go inside the stretch must keep the game stopped";
    input().pressKey(Key::Right);
    frames(2);
    EXPECT_FALSE(card->activeInHierarchy());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    frames(40);
    input().releaseKey(Key::Right);
    frames(1);
    EXPECT_TRUE(card->activeInHierarchy());
    EXPECT_TRUE(heldStill());
    // The back key still pauses, and resuming keeps the training's stop.
    input().pressKey(Key::Escape);
    frames(1);
    input().releaseKey(Key::Escape);
    frames(1);
    EXPECT_TRUE(gm().LevelPausePanel->activeInHierarchy());
    input().pressKey(Key::Escape);
    frames(1);
    input().releaseKey(Key::Escape);
    frames(1);
    EXPECT_TRUE(card->activeInHierarchy());
    EXPECT_EQ(Time::timeScale(), 0.0f);

    input().pressKey(Key::Right);
    ASSERT_TRUE(until([] { return state::get(keys::TutorialRace) == 1 || Motorcycle_Controller::crash; }));
    ASSERT_EQ(state::get(keys::TutorialRace), 1) << "the bike crashed before the end of the stretch";
    EXPECT_TRUE(interactable(gm().brakeButton));
    EXPECT_TRUE(interactable(gm().pauseButton));
    EXPECT_FALSE(card->activeInHierarchy());
    input().releaseKey(Key::Right);
    frames(10);
    EXPECT_EQ(Time::timeScale(), 1.0f);

    // The training is over for good: a new ride lets go anywhere without a stop.
    load(2);
    input().pressKey(Key::Right);
    frames(60 * 4);
    input().releaseKey(Key::Right);
    frames(20);
    EXPECT_FALSE(gm().trainingLevelThreee->activeInHierarchy());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// Level 7's brake training on its steep quay, in the shipped scene: the bike is set down on the
// flat before the quay and rides into the first trigger, which stops the game on the brake card
// with only the brake working; letting go of the brake stops it again. Held down, the heavy bike
// slides to the foot of the quay, where the second trigger gives its feel back. Seen once, it
// never comes back.
TEST_F(Training, LevelSevenBrakeTrainingStopsTheRideWhenTheBrakeIsLetGoDownTheQuay) {
    load(7);
    GameObject* start = GameObject::find("/Training/BrakeTrainingStart/Trigger");
    ASSERT_NE(start, nullptr) << "level 7 carries no brake training";
    const GameObject* startPoint = GameObject::find("/StartPoint");
    ASSERT_NE(startPoint, nullptr);
    putBikeAt(start->transform().position().x - 6.0f,
              start->transform().position().y - startPoint->transform().position().y);
    const Ref<GameObject> card = gm().brakeTrainingLevelSeven;

    input().pressKey(Key::Right);
    ASSERT_TRUE(until([&] { return card->activeInHierarchy(); }, 60 * 10)) << "the training never started";
    EXPECT_TRUE(heldStill());
    EXPECT_EQ(state::get(keys::TutorialBrake), 1);
    EXPECT_FALSE(interactable(gm().throttleButton));
    EXPECT_TRUE(interactable(gm().brakeButton));
    input().releaseKey(Key::Right);

    input().pressKey(Key::Left);
    frames(2);
    EXPECT_FALSE(card->activeInHierarchy());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    frames(30);
    input().releaseKey(Key::Left);
    frames(1);
    EXPECT_TRUE(card->activeInHierarchy());
    EXPECT_TRUE(heldStill());
    input().pressKey(Key::Left);
    frames(2);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    ASSERT_TRUE(until([&] { return !shared::BrakeTutorialEnable::isBrakeTutorialEnable; }, 60 * 30))
        << "the bike never slid to the foot of the quay (stuck at x = " << bikeX() << ")";
    EXPECT_FALSE(Motorcycle_Controller::crash);
    input().releaseKey(Key::Left);
    frames(5);
    EXPECT_FALSE(card->activeInHierarchy());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(interactable(gm().throttleButton));
    EXPECT_FLOAT_EQ(Motorcycle_Controller::instance->body->mass(), 2.0f);

    load(7);
    GameObject* holder = GameObject::find("/Training/BrakeTrainingStart");
    ASSERT_NE(holder, nullptr);
    EXPECT_FALSE(holder->transform().find("Trigger")->gameObject().activeSelf())
        << "a training seen once came back";
}

// Only their own level lets a training's stop go, so a training trigger in another level stays
// off instead of stopping the game for good.
TEST_F(Training, ATrainingTriggerInAnotherLevelStaysOff) {
    load(3);
    std::shared_ptr<GameObject> brake = game->engine().createObject("BrakeTrainingStart");
    brake->addComponent<BrakeTutorialEnable>();
    std::shared_ptr<GameObject> throttle = game->engine().createObject("ThrottleTrainingStart");
    throttle->addComponent<EnableTutorials3rdLevel>();
    frames(2);
    EXPECT_FALSE(brake->activeSelf());
    EXPECT_FALSE(throttle->activeSelf());
}

// The shipped autopilot rides of the training levels finish on a first ride, which goes through
// the training's stops, and on a later one, when the training is done.
TEST(TrainingRides, AutopilotFinishesWithAndWithoutTheTraining) {
    struct Case {
        int level;
        IntKey doneKey;
    };
    for (const Case c : {Case{2, keys::TutorialRace}, Case{7, keys::TutorialBrake}}) {
        for (const bool done : {false, true}) {
            SCOPED_TRACE("level " + std::to_string(c.level) + (done ? ", training done" : ", first ride"));
            resetAllStatics();
            {
                GameRuntime game(GameRuntime::Options::offline(7));
                if (done) state::set(c.doneKey, 1);
                InputScriptParse script = loadAutopilotScript(game.content().root(), c.level);
                ASSERT_EQ(script.error, "");
                const RideOutcome outcome = RideRunner(game).ride(c.level, script.events);
                EXPECT_EQ(outcome.result, RideOutcome::Result::Finished) << outcome.toJson();
                EXPECT_EQ(state::get(c.doneKey), 1) << "the ride never went through the training";
            }
            resetAllStatics();
        }
    }
}

}  // namespace
}  // namespace rf
