// Input scripts played in the running game as --input plays them: through the menu into a level,
// with targets that are missing, hidden or switched off on the way.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/AutopilotScripts.h"
#include "game/GameRuntime.h"
#include "game/InputScript.h"
#include "game/PressRecorder.h"
#include "game/RideRunner.h"
#include "game/ScriptRunner.h"
#include "game/ScriptedPresses.h"
#include "level/GameManager.h"
#include "menu/MenuManager.h"
#include "platform/content/ContentFile.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/host/FixedRateLoop.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/DeviceServices.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "riding/BodyTrigger.h"
#include "riding/Motorcycle_Controller.h"
#include "state/Keys.h"
#include "state/SceneFlow.h"
#include "state/Statics.h"

namespace rf {
namespace {

// The menu's way from its first screen to free-ride level 1, as a script walks it. The only
// lines here that know the menu's panels: when the menu changes, change these.
// A first ride of level 1 stops at the riding school's cards until their button is pressed.
const char* const kRidingSchool =
    "when shown TutorialScreen/Instruction/ThrottleIcon then release Throttle\n"
    "when shown TutorialScreen/Instruction/ThrottleIcon then press Throttle\n"
    "when shown TutorialScreen/Instruction/BrakeIcon then click Brake\n"
    "when shown TutorialScreen/Instruction/BalanceIcon then click LeanForward\n";

const char* const kMenuToLevelOne =
    "0.5 click MenuPanel/Play\n"
    "at shown BikeSelection/Ride\n"
    "0.2 click BikeSelection/Ride\n"
    "at shown CombinedModeSelection/FreeRide\n"
    "0.2 click CombinedModeSelection/FreeRide\n"
    "at shown FreeModeSelection/FreePage1\n"
    "0.2 click FreeModeSelection/FreePage1\n"
    "at shown LevelSelection/List/Content/Slot1/Level1\n"
    "0.2 click LevelSelection/List/Content/Slot1/Level1\n";

// The level clock and flips at the frame the finish first shows, as the ride runner reads them.
class FinishWatch : public EngineSystem {
  public:
    bool seen = false;
    float time = 0.0f;
    int flips = 0;
    void render() override {
        if (seen || !BodyTrigger::finish) return;
        seen = true;
        time = GameManager::currentTimer;
        if (auto gm = GameManager::instance.get()) flips = gm->front_flips + gm->back_flips;
    }
};

// Frames run since the last scene load (0 after the frame that loaded it).
class FramesSinceLoad : public EngineSystem {
  public:
    int frames = 0;
    void sceneUnloaded() override { frames = -1; }
    void render() override { ++frames; }
};

float bikeX() {
    return Motorcycle_Controller::instance && Motorcycle_Controller::instance->body
               ? Motorcycle_Controller::instance->body->transform().position().x
               : -1e9f;
}

class InputScriptInGame : public ::testing::Test {
  protected:
    void SetUp() override {
        resetAllStatics();
        previousServices = DeviceServices::install(std::make_shared<DeviceServices>());
    }
    void TearDown() override {
        DeviceServices::install(previousServices);
        resetAllStatics();
    }
    void bootAtMenu() {
        game = std::make_unique<GameRuntime>(GameRuntime::Options::offline(7));
        ASSERT_EQ(game->contentError(), "");
        game->engine().loadSceneNow(sceneflow::kMenuScene);
    }
    std::vector<InputEvent> script(const std::string& text) {
        InputScriptParse parsed = parseInputScript(text, game->content());
        EXPECT_EQ(parsed.error, "");
        return parsed.events;
    }
    ScriptRunOutcome play(const std::string& text) {
        return ScriptRunner(*game).run(script(text), "journey.txt");
    }

    std::shared_ptr<DeviceServices> previousServices;
    std::unique_ptr<GameRuntime> game;
};

// From the menu, clicks reach level 1; after "at scene" the autopilot's own lines ride it to the
// finish in the very frames a --level 1 ride does: same level clock, same flips, progress stored;
// headless and in the window's loop alike.
TEST_F(InputScriptInGame, AJourneyThroughTheMenuRidesLevelOneAsTheLevelRideDoes) {
    const std::string autopilot = readContentText(contentRoot(), autopilotScriptPath(contentRoot(), 1));
    RideOutcome levelRide;
    {
        GameRuntime alone(GameRuntime::Options::offline(7));
        levelRide = RideRunner(alone).ride(1, parseInputScript(autopilot).events);
        ASSERT_EQ(levelRide.result, RideOutcome::Result::Finished);
    }
    const std::string journey = "at scene " + std::to_string(sceneflow::kMenuScene) + "\n" + kMenuToLevelOne +
                                "at scene " + std::to_string(sceneflow::freeRideScene(1)) + "\n" + autopilot +
                                "at shown LevelCompletepanel/Card/Next\n";
    auto expectLevelOneRidden = [&](const FinishWatch& finish) {
        EXPECT_EQ(game->engine().activeSceneIndex(), sceneflow::freeRideScene(1));
        EXPECT_EQ(Store::getInt("Levels"), 1);
        EXPECT_TRUE(game->ui().isShown("LevelCompletepanel/Card/Next"));
        ASSERT_TRUE(finish.seen);
        EXPECT_EQ(finish.time, levelRide.time) << "the ride did not keep the --level ride's frames";
        EXPECT_EQ(finish.flips, levelRide.frontFlips + levelRide.backFlips);
        EXPECT_EQ(Store::getInt("Coins"), levelRide.coins);
    };

    {
        SCOPED_TRACE("headless");
        resetAllStatics();
        bootAtMenu();
        auto finish = std::make_shared<FinishWatch>();
        game->engine().addSystem(finish);
        const ScriptRunOutcome out = play(journey);
        EXPECT_EQ(out.error, "");
        EXPECT_TRUE(out.finished) << "waiting at line " << out.waitingAtLine;
        EXPECT_EQ(out.progress, 1);
        expectLevelOneRidden(*finish);
        const std::string json = out.toJson();
        EXPECT_NE(json.find("\"scene\":3"), std::string::npos) << json;
        EXPECT_NE(json.find("\"script\":\"finished\""), std::string::npos) << json;
    }
    {
        // The window's loop: game frames of 1/60 s as a 144 Hz display makes them due.
        SCOPED_TRACE("windowed at 144 Hz");
        resetAllStatics();
        bootAtMenu();
        auto finish = std::make_shared<FinishWatch>();
        game->engine().addSystem(finish);
        auto presses = std::make_shared<ScriptedPresses>(game->engine(), script(journey), "journey.txt");
        game->engine().addSystem(presses);
        FixedRateLoop loop(game->engine());
        for (int displayFrames = 0; !presses->finished() && displayFrames < 144 * 120; ++displayFrames)
            loop.displayFrame(1.0 / 144.0);
        EXPECT_EQ(presses->error(), "");
        EXPECT_TRUE(presses->finished());
        expectLevelOneRidden(*finish);
    }
}

// A press is timed from the level's load as in a --level ride, to the frame: in the second
// frame (the level builds its controls in its first), on frame boundaries and between them.
TEST_F(InputScriptInGame, PressesInALevelReachedFromTheMenuLandInTheLevelRidesFrames) {
    const char* const rides[] = {
        "0.001 press Throttle\n0.05 press LeanBack\n1 release LeanBack\n",
        "0.316 press Throttle\n1.999 press LeanForward\n2.000 release LeanForward\n",
    };
    for (const char* ride : rides) {
        SCOPED_TRACE(ride);
        resetAllStatics();
        bootAtMenu();
        auto sinceLoad = std::make_shared<FramesSinceLoad>();
        game->engine().addSystem(sinceLoad);
        const ScriptRunOutcome out =
            play(std::string(kMenuToLevelOne) + "at scene " + std::to_string(sceneflow::freeRideScene(1)) +
                 "\n" + ride + kRidingSchool);
        ASSERT_TRUE(out.finished) << out.toJson();
        ASSERT_EQ(out.scene, sceneflow::freeRideScene(1));
        const float journeyX = bikeX();
        ASSERT_GT(journeyX, -1e8f);

        resetAllStatics();
        GameRuntime alone(GameRuntime::Options::offline(7));
        RideRunner runner(alone);
        runner.maxFrames = sinceLoad->frames;
        runner.ride(1, parseInputScript(std::string(ride) + kRidingSchool).events);
        EXPECT_EQ(bikeX(), journeyX) << "after " << sinceLoad->frames << " frames of the level";
    }
}

// What --record writes down across scenes (each load its presses follow marked, the presses timed
// from it) replays from the same start as the same session.
TEST_F(InputScriptInGame, ARecordingAcrossScenesReplaysFromTheStart) {
    const std::string level = "at scene " + std::to_string(sceneflow::freeRideScene(1)) + "\n";
    const std::string session =
        std::string(kMenuToLevelOne) + level +
        "0.3 press Throttle\n2.5 press LeanBack\n2.8 release LeanBack\n4 release Throttle\n";
    // A rider who has been through the riding school: the ride has no cards to answer.
    bootAtMenu();
    state::set(keys::TutorialRace_level1, 1);
    PressRecorder recorder(game->engine(), game->ui());
    const ScriptRunOutcome played = play(session);
    ASSERT_TRUE(played.finished);
    ASSERT_EQ(played.scene, sceneflow::freeRideScene(1));
    const float playedX = bikeX();
    ASSERT_GT(playedX, -1e8f) << "no bike in the level";
    const std::string recorded = recorder.recording().text();
    EXPECT_EQ(recorded.rfind("at scene 2\n", 0), 0u) << recorded;
    EXPECT_NE(recorded.find(level + "0.300 press Throttle\n2.500 press LeanBack\n"), std::string::npos)
        << recorded;

    resetAllStatics();
    bootAtMenu();
    state::set(keys::TutorialRace_level1, 1);
    const ScriptRunOutcome replayed = play(recorded);
    EXPECT_TRUE(replayed.finished);
    EXPECT_EQ(replayed.scene, played.scene);
    EXPECT_EQ(replayed.frames, played.frames);
    EXPECT_EQ(bikeX(), playedX) << "the replay did not ride as the session did";
}

// A line whose target is no button of the running scene stops the run with its file and line;
// one on a button that is there but hidden or switched off is a warning with its line, and the
// script goes on.
TEST_F(InputScriptInGame, MissingTargetsStopTheRunHiddenOnesAreWarnings) {
    bootAtMenu();
    GameObject* playButton = game->engine().find("MenuPanel/Play");
    ASSERT_TRUE(playButton && playButton->getComponent<Button>());
    playButton->getComponent<Button>()->interactable = false;
    log::Capture logged;
    const ScriptRunOutcome warned = play(
        "0.1 click FreeModeSelection/FreePage1\n"  // the free-ride page is not open
        "0.2 click FreeModeSelection/FreePage1\n"
        "0.3 click MenuPanel/Play\n"  // switched off
        "0.4 press /Master Canves/LevelSelection/List/Content/Slot1/Level1\n");
    EXPECT_EQ(warned.error, "");
    EXPECT_TRUE(warned.finished);
    EXPECT_TRUE(
        logged.contains("journey.txt: line 1: button 'FreeModeSelection/FreePage1' is not on screen"));
    EXPECT_FALSE(logged.contains("journey.txt: line 2:")) << "said once per button";
    EXPECT_TRUE(logged.contains("journey.txt: line 3: button 'MenuPanel/Play' is not interactable"));
    EXPECT_TRUE(logged.contains("journey.txt: line 4:"));
    EXPECT_FALSE(game->ui().isShown("BikeSelection")) << "a switched-off Play opened the garage";
    EXPECT_FALSE(game->engine().quitRequested());

    playButton->getComponent<Button>()->interactable = true;
    const ScriptRunOutcome stopped =
        play("0.1 click MenuPanel/Play\n1.5 press Throttle\n5 click MenuPanel/Play\n");
    EXPECT_EQ(stopped.error, "journey.txt: line 2: no button or slider 'Throttle' in scene 2");
    EXPECT_FALSE(stopped.finished);
    EXPECT_LT(stopped.frames, 100) << "the run went on after the error";
    EXPECT_TRUE(game->ui().isShown("BikeSelection")) << "the line before the error was played";
    EXPECT_TRUE(game->engine().quitRequested());
}

// A button the script holds when its scene goes is let go with the scene: its release line later
// is done, not an error; pressing it again where it is not is one.
TEST_F(InputScriptInGame, AButtonHeldWhenItsSceneGoesIsLetGoWithIt) {
    game = std::make_unique<GameRuntime>(GameRuntime::Options::offline(7));
    ASSERT_EQ(game->contentError(), "");
    MenuManager::CurrentLevel = 1;
    game->engine().loadSceneNow(sceneflow::freeRideScene(1));
    const ScriptRunOutcome out = play(
        "0.5 press Throttle\n"
        "1 click HUDPanel/Pause\n"
        "at shown LevelPausePanel/Card/Home\n"
        "0.2 click LevelPausePanel/Card/Home\n"
        "at scene 2\n"
        "0.5 release Throttle\n"
        "1 press Throttle\n");
    EXPECT_EQ(out.error, "journey.txt: line 7: no button or slider 'Throttle' in scene 2");
    EXPECT_EQ(out.scene, sceneflow::kMenuScene);
}

}  // namespace
}  // namespace rf
