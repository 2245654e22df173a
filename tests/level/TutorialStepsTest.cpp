// The riding school of level 1, played as a player does: the shipped scene, the bike ridden into
// its tutorial triggers with the keys, the cards answered with the keys the player has bound.
#include <gtest/gtest.h>

#include "game/GameRuntime.h"
#include "level/GameManager.h"
#include "menu/MenuManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiSystem.h"
#include "riding/Motorcycle_Controller.h"
#include "state/Keys.h"
#include "state/SceneFlow.h"
#include "state/Statics.h"

namespace rf {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class RidingSchool : public ::testing::Test {
  protected:
    void SetUp() override {
        resetAllStatics();
        game = std::make_unique<GameRuntime>(GameRuntime::Options::offline(5));
        ASSERT_EQ(game->contentError(), "");
        startLevelOne();
    }
    void TearDown() override {
        game.reset();
        resetAllStatics();
    }
    void startLevelOne() {
        MenuManager::CurrentLevel = 1;
        MenuManager::CurrentBike = 0;
        game->engine().loadSceneNow(sceneflow::freeRideScene(1));
        frames(5);
    }
    void frames(int n) { game->runFrames(n, kFrame); }
    Input& input() { return game->input(); }
    GameManager& gm() { return *GameManager::instance; }
    bool cardShowing() { return gm().tutorialScreen->activeInHierarchy(); }
    std::string cardText() {
        return gm()
            .tutorialScreen->transform()
            .find("Instruction/Text")
            ->gameObject()
            .getComponent<Label>()
            ->text;
    }
    Animator& hand() {
        return *gm().tutorialScreen->transform().find("Hand")->gameObject().getComponent<Animator>();
    }
    float bikeX() { return Motorcycle_Controller::instance->body->transform().position().x; }
    void tap(Key key) {
        input().pressKey(key);
        frames(1);
        input().releaseKey(key);
        frames(1);
    }
    // Rides on with the throttle key held until a card stops the game (false if none comes).
    bool rideToNextCard(Key throttle = Key::Right, int maxFrames = 60 * 60) {
        input().pressKey(throttle);
        for (int i = 0; i < maxFrames; ++i) {
            frames(1);
            if (cardShowing()) return true;
        }
        return false;
    }

    std::unique_ptr<GameRuntime> game;
};

struct StepCase {
    const char* text;
    const char* hand;  // the animation boolean that points the hand at the button
    Key wrong;         // a driving key the card ignores
    Key taught;        // the key that answers it
};

// Each card stops the game, ignores the other driving keys and lets go on its own control; the
// steps come in order, one per trigger, and the last one stores that the school is done.
TEST_F(RidingSchool, EachCardFreezesTheRideUntilItsControlIsPressed) {
    const StepCase steps[] = {
        {"Press Throttle", "throttle", Key::Left, Key::Right},
        {"Press Brake", "brake", Key::Right, Key::Left},
        {"Press Left / Right to Balance", "tilt", Key::Left, Key::Up},
        {"Press Jump", "jump", Key::Up, Key::Space},
    };
    for (const StepCase& step : steps) {
        SCOPED_TRACE(step.text);
        ASSERT_TRUE(rideToNextCard());
        EXPECT_EQ(cardText(), step.text);
        EXPECT_TRUE(hand().getBool(step.hand));
        EXPECT_EQ(Time::timeScale(), 0.0f);
        // The throttle is held into every card; the throttle card wants a fresh press.
        input().releaseKey(Key::Right);
        frames(2);
        const float frozenAt = bikeX();
        tap(step.wrong);
        frames(30);
        EXPECT_TRUE(cardShowing());
        EXPECT_EQ(bikeX(), frozenAt);
        EXPECT_FALSE(gm().isBrakebackward && step.wrong == Key::Left) << "a locked button took the press";

        input().pressKey(step.taught);
        frames(2);
        EXPECT_FALSE(cardShowing());
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_FALSE(gm().isTutorialInProgress);
        input().releaseKey(step.taught);
        frames(20);
        EXPECT_NE(bikeX(), frozenAt);
    }
    EXPECT_TRUE(Motorcycle_Controller::isJumpTurorial);
    EXPECT_EQ(state::get(keys::TutorialRace_level1), 1);
    EXPECT_FALSE(rideToNextCard(Key::Right, 60 * 20)) << "a fifth card after the school was done";
}

// With tilt control the balance card shows the tilt hint instead of the hand, and tipping the
// device (or the lean keys standing in for it) answers it.
TEST_F(RidingSchool, WithTiltControlTheBalanceCardWantsATilt) {
    state::set(keys::control, 1);
    startLevelOne();
    for (Key answer : {Key::Right, Key::Left}) {
        ASSERT_TRUE(rideToNextCard());
        input().releaseKey(Key::Right);
        frames(1);
        tap(answer);
        ASSERT_FALSE(cardShowing());
    }
    ASSERT_TRUE(rideToNextCard());
    EXPECT_EQ(cardText(), "Tilt to Balance");
    GameObject& tiltHint = gm().tutorialScreen->transform().find("TiltHint")->gameObject();
    GameObject& handObject = gm().tutorialScreen->transform().find("Hand")->gameObject();
    EXPECT_TRUE(tiltHint.activeInHierarchy());
    EXPECT_FALSE(handObject.activeInHierarchy());
    frames(30);
    EXPECT_TRUE(cardShowing());
    input().setTilt(0.8f);
    frames(2);
    EXPECT_FALSE(cardShowing());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    input().clearTilt();
}

// The keys the player bound to a control answer its card; the defaults then no longer do.
TEST_F(RidingSchool, TheCardTakesTheKeysThePlayerBound) {
    ControlBinding throttle{{Key::K}, {PadButton::A}};
    input().bindings().set("throttle", throttle);
    ASSERT_TRUE(rideToNextCard(Key::K));
    input().releaseKey(Key::K);
    frames(1);
    tap(Key::Right);
    EXPECT_TRUE(cardShowing());
    input().pressKey(Key::K);
    frames(2);
    EXPECT_FALSE(cardShowing());
    input().releaseKey(Key::K);
}

// Never trapped: the back key and the pause button work on a card; the pause panel covers the
// card, resuming brings the card back with the game still stopped, and "Home" leaves the level.
TEST_F(RidingSchool, PausingOnACardWorksAndResumingKeepsTheCard) {
    ASSERT_TRUE(rideToNextCard());
    input().releaseKey(Key::Right);
    frames(1);
    tap(Key::Escape);
    EXPECT_TRUE(gm().LevelPausePanel->activeInHierarchy());
    EXPECT_FALSE(cardShowing());
    tap(Key::Escape);
    EXPECT_FALSE(gm().LevelPausePanel->activeInHierarchy());
    EXPECT_TRUE(cardShowing());
    EXPECT_EQ(Time::timeScale(), 0.0f);

    ASSERT_TRUE(game->ui().clickButton("HUDPanel/Pause"));
    frames(2);
    EXPECT_TRUE(gm().LevelPausePanel->activeInHierarchy());
    ASSERT_TRUE(game->ui().clickButton("LevelPausePanel/Card/Home"));
    for (int i = 0; i < 120 && game->engine().activeSceneIndex() != sceneflow::kMenuScene; ++i) frames(1);
    EXPECT_EQ(game->engine().activeSceneIndex(), sceneflow::kMenuScene);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// A player who has been through the school rides level 1 again without a card.
TEST_F(RidingSchool, ASecondRideAfterTheSchoolHasNoCards) {
    state::set(keys::TutorialRace_level1, 1);
    startLevelOne();
    EXPECT_FALSE(rideToNextCard(Key::Right, 60 * 45));
    EXPECT_GT(bikeX(), 385.0f) << "the ride should have passed every tutorial trigger";
}

}  // namespace
}  // namespace rf
