// A race as it is played: the opponent waits for the intro, then rides the course on its own;
// the finish rule judges who crossed first; a revive brings back one fresh opponent; the same
// presses give the same race.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ai/BodyTrigger_AI.h"
#include "ai/RaceTestKit.h"
#include "game/AutopilotScripts.h"
#include "game/GameRuntime.h"
#include "game/InputScript.h"
#include "game/RideRunner.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "riding/BodyTrigger.h"
#include "riding/Checkpoint.h"
#include "state/Keys.h"
#include "state/Statics.h"

namespace rf {
namespace {

using racetest::RaceRun;
using racetest::RaceStart;

float opponentX(const RaceRun& run) {
    return run.opponent()->body->transform().position().x;
}

// Puts a bike, whole, just short of the finish line, moving at it fast enough for its rider to
// cross it in its next physics step.
void aimAtTheLine(GameObject& bike, Rigidbody& body) {
    const Vec3 line = LevelManager::inst->completeObject->transform().position();
    const Vec3 offset = Vec3(line.x - 1.6f, line.y + 0.5f, 0.0f) - body.transform().position();
    for (Rigidbody* part : bike.getComponentsInChildren<Rigidbody>(true)) {
        part->transform().setPosition(part->transform().position() + offset);
        part->setVelocity(Vec3(60.0f, 0.0f, 0.0f));
    }
}

// Races 1-4 start the opponent on the coordinator's timer, races 5-8 on the intro's end; in
// every case it stands still until the controls appear.
TEST(RaceFlow, OpponentWaitsForTheIntroThenRides) {
    for (int race : {1, 5}) {
        SCOPED_TRACE(race);
        RaceRun run(race);
        ASSERT_TRUE(run.until([&] { return run.opponent() != nullptr; }, 2.0));
        run.seconds(0.5);  // settled on its wheels
        const float parked = opponentX(run);
        ASSERT_TRUE(RaceRun::showing(run.gm().go_321));
        ASSERT_TRUE(run.until([&] { return !RaceRun::showing(run.gm().go_321); }, 5.0));
        EXPECT_NEAR(opponentX(run), parked, 0.05f) << "moved during the intro";
        const GameObject& clockFrame = *run.gm().currentTimeText->gameObject().parentObject();
        EXPECT_NE(clockFrame.getComponent<UiImage>()->color, run.gm().currentTimeText->color)
            << "the silenced race clock stays readable on its frame";
        EXPECT_FALSE(run.gm().isThrottleforwardAI);
        run.seconds(3.0);
        EXPECT_TRUE(AI_Manager::instance->go_AI_bike);
        EXPECT_TRUE(run.gm().isThrottleforwardAI);
        EXPECT_GT(opponentX(run), parked + 10.0f) << "rides once the controls are on";
    }
}

// The intro counts down one figure a second: 3, 2, 1, then GO! until the controls appear.
TEST(RaceFlow, TheIntroCountsDownOneFigureASecond) {
    RaceRun run(1);
    run.frames(1);
    std::vector<std::string> shown;
    ASSERT_TRUE(run.until(
        [&] {
            if (!RaceRun::showing(run.gm().go_321)) return !shown.empty();
            for (const char* figure : {"Three", "Two", "One", "Go"}) {
                const Transform* child = run.gm().go_321->transform().find(figure);
                if (child && child->gameObject().activeInHierarchy() &&
                    (shown.empty() || shown.back() != figure))
                    shown.push_back(figure);
            }
            return false;
        },
        6.0));
    EXPECT_EQ(shown, (std::vector<std::string>{"Three", "Two", "One", "Go"}));
}

// The opponent's bar is on in a race, spans start to finish and marks the race's checkpoints;
// a mark the course has no checkpoint for is hidden.
TEST(RaceFlow, OpponentBarMarksTheCheckpoints) {
    RaceRun run(2);
    run.frames(3);
    const LevelManager& lm = *LevelManager::inst;
    const Vec3 start = lm.bikePositions->transform().position();
    GameManager& gm = run.gm();
    EXPECT_TRUE(gm.AI_PlayerDirection->gameObject().parentObject()->activeSelf());
    EXPECT_FLOAT_EQ(gm.AI_PlayerDirection->maxValue(),
                    glm::distance(start, lm.completeObject->transform().position()));
    const Ref<Slider>* marks[] = {&gm.AI_checkpoint1, &gm.AI_checkpoint2, &gm.AI_checkpoint3};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        Slider& mark = **marks[i];
        const bool placed = i < lm.checkPoints.size();
        EXPECT_EQ(mark.gameObject().activeSelf(), placed);
        if (placed) {
            EXPECT_FLOAT_EQ(mark.value(), glm::distance(start, lm.checkPoints[i]->transform().position()));
        }
    }
}

// Nobody throttles the player's bike: the opponent crosses the finish alone, and its bar glides
// to full once it has.
TEST(RaceFlow, OpponentRidesToTheFinishOnItsOwn) {
    RaceRun run(1);
    ASSERT_TRUE(run.until([] { return !Motorcycle_Controller_AI::isControllable; }, 60.0));
    EXPECT_FALSE(Motorcycle_Controller::crash) << "the player stood at the start";
    EXPECT_FALSE(BodyTrigger::finish);
    EXPECT_EQ(run.opponent()->body->mass(), 15.0f);
    run.seconds(1.0);
    EXPECT_GT(run.gm().AI_PlayerDirection->value(), 0.95f * run.gm().AI_PlayerDirection->maxValue());
}

// Both riders into the finish in one physics step: a dead heat goes to the player. One step
// earlier, the opponent wins.
TEST(RaceFlow, ADeadHeatInOnePhysicsStepGoesToThePlayer) {
    for (int opponentLead : {0, 1}) {
        SCOPED_TRACE(opponentLead ? "opponent one step ahead" : "same step");
        RaceRun run(3);
        ASSERT_TRUE(run.until([&] { return run.opponent() != nullptr; }, 2.0));
        run.seconds(4.0);
        aimAtTheLine(run.opponent()->gameObject(), *run.opponent()->body);
        if (opponentLead) {
            ASSERT_TRUE(run.until([] { return !Motorcycle_Controller_AI::isControllable; }, 0.2));
        }
        aimAtTheLine(run.player()->gameObject(), *run.player()->body);
        ASSERT_TRUE(run.until([] { return BodyTrigger::finish; }, 1.0));
        EXPECT_FALSE(Motorcycle_Controller_AI::isControllable);
        EXPECT_EQ(RaceRun::showing(run.gm().Race_Won), !opponentLead);
        EXPECT_EQ(RaceRun::showing(run.gm().Race_Lost), static_cast<bool>(opponentLead));
    }
}

// Race 5 won on a bike below the one the upgrade proposal recorded counts as lost: the lost
// banner at the line, the requirement notice naming the bike 4 s later.
TEST(RaceFlow, WinningRaceFiveOnTooWeakABikeShowsTheRequirement) {
    RaceStart start{.race = 5, .bike = 2};
    start.beforeLoad = [] {
        Store::setInt(keys::PurchaseForcefully.name, 1);
        Store::setInt(keys::BikeForAILevel5, 3);
    };
    RaceRun run(start);
    ASSERT_TRUE(run.until([&] { return run.opponent() != nullptr; }, 2.0));
    aimAtTheLine(run.player()->gameObject(), *run.player()->body);
    ASSERT_TRUE(run.until([] { return BodyTrigger::finish; }, 1.0));
    EXPECT_TRUE(Motorcycle_Controller_AI::isControllable) << "the player was first";
    EXPECT_TRUE(RaceRun::showing(run.gm().Race_Lost));
    EXPECT_FALSE(RaceRun::showing(run.gm().forcefullyFailedPanel));
    run.seconds(4.1);
    ASSERT_TRUE(RaceRun::showing(run.gm().forcefullyFailedPanel));
    const Label* notice =
        run.gm().forcefullyFailedPanel->transform().child(0).gameObject().getComponent<Label>();
    EXPECT_EQ(notice->text, "You have to select <color=orange>Bike 4</color> in order clear this level");
    EXPECT_FALSE(RaceRun::showing(run.gm().Race_Lost));
}

// What the finish rule makes of the flip races and of race 7, as the riders cross the line.
TEST(RaceFlow, SpecialRacesEndByTheirOwnRules) {
    struct Case {
        const char* name;
        int race;
        int bike;
        bool opponentFirst;
        int storedFlips;    // "Flips" when the riders cross
        bool proposalMade;  // race 7: "PurchaseForcefullyAgain", requirement bike 2
        bool wonBanner;
        const char* panel;  // what shows 4 s after the line
        const char* failedInfo;
    };
    const Case cases[] = {
        {"flip race, flips not done", 6, 0, false, 0, false, false, "LevelFailedPanel", "Flips not done"},
        {"flip race, flips done", 6, 0, false, 5, false, true, "", ""},
        {"race 7 first loss", 7, 0, true, 0, false, false, "forcefullyFailedPanel", ""},
        {"race 7 lost on a good enough bike", 7, 4, true, 0, true, false, "LevelFailedPanel", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaceStart start{.race = c.race, .bike = c.bike};
        start.beforeLoad = [&] {
            if (!c.proposalMade) return;
            Store::setInt(keys::PurchaseForcefullyAgain.name, 1);
            Store::setInt(keys::BikeForAILevel7, 2);
        };
        RaceRun run(start);
        ASSERT_TRUE(run.until([&] { return run.opponent() != nullptr; }, 2.0));
        Store::setInt(keys::Flips, c.storedFlips);
        if (c.opponentFirst) {
            aimAtTheLine(run.opponent()->gameObject(), *run.opponent()->body);
            ASSERT_TRUE(run.until([] { return !Motorcycle_Controller_AI::isControllable; }, 1.0));
        }
        aimAtTheLine(run.player()->gameObject(), *run.player()->body);
        ASSERT_TRUE(run.until([] { return BodyTrigger::finish; }, 1.0));
        GameManager& gm = run.gm();
        EXPECT_EQ(RaceRun::showing(gm.Race_Won), c.wonBanner);
        EXPECT_EQ(RaceRun::showing(gm.Race_Lost), !c.wonBanner);
        run.seconds(4.1);
        EXPECT_FALSE(RaceRun::showing(gm.Race_Won) || RaceRun::showing(gm.Race_Lost)) << "banners gone";
        EXPECT_EQ(RaceRun::showing(gm.LevelFailedPanel), std::string(c.panel) == "LevelFailedPanel");
        EXPECT_EQ(RaceRun::showing(gm.forcefullyFailedPanel),
                  std::string(c.panel) == "forcefullyFailedPanel");
        if (*c.failedInfo) {
            EXPECT_EQ(gm.failedInfoText->text, c.failedInfo);
        }
        EXPECT_EQ(GameManager::fromGameManager, std::string(c.name) == "race 7 first loss");
    }
}

// The opponent's pop-up and count are the player's: a flip it rides counts in the level's flip
// counters, and never in the stored flips of a flip race.
// Turns the opponent's body to a pitch after the frame's physics steps, so the frame's flip
// detection sees it as if the bike had turned there.
class PitchAfterPhysics : public EngineSystem {
  public:
    Transform* body = nullptr;
    float degrees = -1.0f;
    void processInput() override {
        if (body && degrees >= 0.0f) body->setRotation(math::euler(0.0f, 0.0f, degrees));
    }
};

TEST(RaceFlow, OpponentsFlipCountsInThePlayersCounters) {
    RaceRun run(6);
    ASSERT_TRUE(run.until([&] { return run.opponent() != nullptr; }, 2.0));
    auto pitch = std::make_shared<PitchAfterPhysics>();
    pitch->body = &run.opponent()->body->transform();
    run.game().engine().addSystem(pitch);
    auto pitchTo = [&](float degrees) {
        pitch->degrees = degrees;
        run.frames(1);
    };
    pitchTo(215.0f);  // upside down: the flip is armed
    pitchTo(330.0f);  // round past 320: a back flip
    EXPECT_EQ(run.gm().back_flips, 1);
    EXPECT_EQ(run.gm().front_flips, 0);
    EXPECT_TRUE(run.gm().backFlip->activeSelf()) << "its pop-up, on the HUD";
    EXPECT_EQ(Store::getInt(keys::Flips, 0), 0);
    pitchTo(215.0f);
    pitchTo(10.0f);  // back below 30: a front flip
    EXPECT_EQ(run.gm().front_flips, 1);
    EXPECT_TRUE(run.gm().frontFlip->activeSelf());
    EXPECT_FALSE(run.gm().backFlip->activeSelf());
}

// A revive reloads the race: the player at the checkpoint, the coordinator's flag at once, and
// exactly one fresh opponent a second later, 2 units ahead of the start, already riding.
TEST(RaceFlow, ReviveBringsBackExactlyOneFreshOpponent) {
    RaceRun run(4);
    run.seconds(4.5);
    run.press(run.gm().throttleButton);
    ASSERT_TRUE(run.until([] { return Checkpoint::lastCheckPoint >= 1; }, 30.0));
    const float markerAfterSpawn = LevelManager::inst->bikePositions->transform().position().x;
    run.gm().OnReviveClicked();
    EXPECT_FALSE(AI_Manager::instance->go_AI_bike) << "the revive request clears the start flag";
    run.frames(3);  // the reload, the canvas, the level's first frame
    EXPECT_TRUE(AI_Manager::instance->go_AI_bike) << "set at once on a revive";
    EXPECT_EQ(run.opponentCount(), 0);
    run.seconds(1.2);
    EXPECT_EQ(run.opponentCount(), 1);
    EXPECT_FLOAT_EQ(LevelManager::inst->bikePositions->transform().position().x, markerAfterSpawn)
        << "the fresh scene's marker moved 2 along x once";
    EXPECT_FLOAT_EQ(run.opponent()->gameObject().transform().position().x, markerAfterSpawn);
    const float x0 = opponentX(run);
    run.seconds(2.0);
    EXPECT_GT(opponentX(run), x0 + 5.0f);
    EXPECT_EQ(run.opponentCount(), 1);
}

// The same presses in two games on the same seed: the same race, to the frame.
TEST(RaceFlow, TheSameRaceTwiceGivesTheSameResultAndTimes) {
    const std::vector<InputEvent> script = parseInputScript("4.5 press Throttle\n").events;
    auto race = [&] {
        GameRuntime game(GameRuntime::Options::offline(11));
        rideOnBike(6);
        const RideOutcome out = RideRunner(game).ride(GameMode::Race, 1, script, 60.0);
        resetAllStatics();
        return out;
    };
    const RideOutcome first = race();
    const RideOutcome second = race();
    EXPECT_EQ(first.result, RideOutcome::Result::Finished) << first.toJson();
    EXPECT_GT(first.opponentTime, 0.0f);
    // The winner's clock is the lower one (the level clock stops at the player's finish; the
    // opponent's later finish is timed on from there).
    if (first.raceWon) {
        EXPECT_GT(first.opponentTime, first.time) << first.toJson();
        EXPECT_EQ(first.raceProgress, 1) << "a won race is completed";
    } else {
        EXPECT_LE(first.opponentTime, first.time) << first.toJson();
    }
    EXPECT_EQ(first.toJson(), second.toJson());
}

// The rival rides through the player's bike but never touches its ride: the shipped race ride,
// against the opponents three seeds draw, ends the same to the last digit every time.
TEST(RaceFlow, ThePlayersRideIsTheSameWhicheverOpponentRides) {
    struct Race {
        RideOutcome out;
        std::string opponent;
    };
    auto race = [](uint64_t seed) {
        GameRuntime game(GameRuntime::Options::offline(seed));
        rideOnBike(7);
        const InputScriptParse script = loadAutopilotRaceScript(game.content().root(), 1);
        EXPECT_EQ(script.error, "");
        Race r{RideRunner(game).ride(GameMode::Race, 1, script.events, 90.0), ""};
        if (GameManager::instance && GameManager::instance->instant_AI_Bike)
            r.opponent = GameManager::instance->instant_AI_Bike->name;
        resetAllStatics();
        return r;
    };
    const Race first = race(3);
    EXPECT_EQ(first.out.result, RideOutcome::Result::Finished) << first.out.toJson();
    std::set<std::string> opponents = {first.opponent};
    for (uint64_t seed : {4, 6}) {
        SCOPED_TRACE(seed);
        const Race other = race(seed);
        opponents.insert(other.opponent);
        EXPECT_EQ(other.out.time, first.out.time) << other.opponent << " against " << first.opponent;
        EXPECT_EQ(other.out.checkpoints, first.out.checkpoints);
        EXPECT_EQ(other.out.frontFlips + other.out.backFlips, first.out.frontFlips + first.out.backFlips);
    }
    EXPECT_EQ(opponents.size(), 3u) << "three seeds, three different rivals";
}

}  // namespace
}  // namespace rf
