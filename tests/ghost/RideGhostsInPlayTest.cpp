// Rides recorded as they are played, ridden again from the recording, the ghost riding along
// without touching the player's physics, and the switch that turns all of it off.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "camera/SmoothFollow.h"
#include "game/AutopilotScripts.h"
#include "game/ContentCopy.h"
#include "game/GameRuntime.h"
#include "game/RideGhosts.h"
#include "game/RideReplay.h"
#include "game/RideRunner.h"
#include "game/ScriptRunner.h"
#include "ghost/ReplayViewer.h"
#include "ghost/RideFiles.h"
#include "level/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/DeviceServices.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiSystem.h"
#include "riding/Motorcycle_Controller.h"
#include "state/RideKeys.h"
#include "state/SceneFlow.h"
#include "state/SharedStatics.h"
#include "state/Statics.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

// After each physics step, folds the poses of the player's rig into an FNV-1a hash (as the golden
// ride test does).
class RigPoseHash : public EngineSystem {
  public:
    // The hash runs on from step to step, so two rides end with the same value only if they took
    // the same poses in the same order over the same number of steps, chance collisions aside.
    void fixedStep(double) override {
        Motorcycle_Controller* mc = Motorcycle_Controller::instance.get();
        // Steps before the player's bike exists, such as those of a scene still without one, leave
        // the hash as it is.
        if (!mc) return;
        for (Rigidbody* rb : mc->gameObject().getComponentsInChildren<Rigidbody>(true)) {
            const Vec3 p = rb->transform().position();
            const Quat q = rb->transform().rotation();
            // Seven floats in an array have no padding between them, so the bytes hashed are the
            // values and nothing else. Working on the bits makes even the smallest rounding
            // difference show.
            const float values[7] = {p.x, p.y, p.z, q.w, q.x, q.y, q.z};
            const auto* bytes = reinterpret_cast<const unsigned char*>(values);
            for (size_t i = 0; i < sizeof values; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3ull;
        }
    }
    uint64_t hash = 0xcbf29ce484222325ull;
};

// The autopilot's level 1 ride with every press a second late: a slower finish on a first ride.
std::vector<InputEvent> slowScript() {
    InputScriptParse parsed = loadInputScript(fs::path(RF_TEST_DATA_DIR) / "ghost" / "level01-slow.txt");
    EXPECT_EQ(parsed.error, "");
    return parsed.events;
}

class RideGhostsInPlay : public testing::Test {
  protected:
    void SetUp() override {
        // Statics outlive a runtime, so what an earlier test left would steer this one. Tests that
        // build a second runtime make the same call in between.
        resetAllStatics();
        // install hands back the services that were in place, and TearDown puts them in again.
        previousServices = DeviceServices::install(std::make_shared<DeviceServices>());
        folder = fs::temp_directory_path() / ("rf-ghost-play-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        DeviceServices::install(previousServices);
        resetAllStatics();
        PhysicsSettings::global().reset();
        fs::remove_all(folder);
    }
    // A runtime that keeps its recordings in `folder` (nothing else written to disk).
    std::unique_ptr<GameRuntime> runtime(bool rides = true, const fs::path& content = {}) {
        GameRuntime::Options o = GameRuntime::Options::offline(3);
        // Without a folder nothing is recorded and no ghost rides along. Tests use that both as
        // the plain game to compare with and for replays, which get their recording handed in.
        if (rides) o.ridesFolder = folder;
        o.contentDir = content;
        auto game = std::make_unique<GameRuntime>(o);
        EXPECT_EQ(game->contentError(), "");
        return game;
    }
    // The script comes from the runtime's own content root, so a ride uses the presses that belong
    // to the content it plays.
    std::vector<InputEvent> autopilot(GameRuntime& game) {
        InputScriptParse parsed = loadAutopilotScript(game.content().root(), 1);
        EXPECT_EQ(parsed.error, "");
        return parsed.events;
    }
    // Rides level 1 with the autopilot in a runtime of its own and returns its best recording.
    ghost::RideRecording recordLevelOne() {
        // The runtime is gone when this function returns, but its statics are not, so callers
        // reset them before they build the next one.
        auto game = runtime();
        const RideOutcome out = RideRunner(*game).ride(1, autopilot(*game));
        EXPECT_EQ(out.result, RideOutcome::Result::Finished);
        ghost::ReadRecording best = ghost::readRecordingFile(folder / "free-ride-01-best.ride");
        EXPECT_TRUE(best.recording) << best.error;
        // A failed read gives an empty recording after the failure is noted, because dereferencing
        // an empty optional would be undefined.
        return best.recording ? *best.recording : ghost::RideRecording{};
    }
    std::shared_ptr<DeviceServices> previousServices;
    fs::path folder;
};

TEST_F(RideGhostsInPlay, AFinishedRideIsRecordedAndRidesAgainToTheSameFinishTime) {
    // The outcome is declared outside the block because the runtime that played it has to be gone
    // before the second one is made.
    RideOutcome played;
    {
        auto game = runtime();
        played = RideRunner(*game).ride(1, autopilot(*game));
        ASSERT_EQ(played.result, RideOutcome::Result::Finished);
        ASSERT_TRUE(game->rideGhosts()->lastKept());
        // SetUp emptied the folder, so a first finish has nothing to beat and must be the new
        // best.
        EXPECT_TRUE(game->rideGhosts()->lastKept()->newBest);
    }
    const ghost::ReadRecording best = ghost::readRecordingFile(folder / "free-ride-01-best.ride");
    ASSERT_TRUE(best.recording) << best.error;
    // The times are compared exactly: the recording must keep the float unchanged, or a replay
    // could never match it to the last bit.
    EXPECT_EQ(best.recording->finishTime, played.time);
    EXPECT_EQ(best.recording->level, 1);
    // At 50 physics steps a second 1500 steps are 30 seconds, which shows that the track covers
    // the ride and not just its start.
    EXPECT_GT(best.recording->poses.steps(), 1500);
    EXPECT_NE(best.recording->presses.find("press Throttle"), std::string::npos);

    resetAllStatics();
    // The replay runtime gets no rides folder, so no ghost joins in and the finish does not write
    // over the files.
    auto fresh = runtime(false);
    const ReplayCheck check = replayRecording(*fresh, *best.recording);
    EXPECT_TRUE(check.reproduced) << check.why;
    EXPECT_EQ(check.outcome.time, played.time);
}

// The player's way: through the menu into level 1, the riding school's cards on the first ride,
// the autopilot's presses to the finish. The recording rides again to the same time.
TEST_F(RideGhostsInPlay, ARideReachedThroughTheMenuIsRecordedAndRidesAgainAsPlayed) {
    auto game = runtime();
    game->engine().loadSceneNow(sceneflow::kMenuScene);
    // The autopilot is read as text and not as parsed events, because it has to be joined to the
    // menu clicks as one script.
    const std::string autopilotText = [&] {
        std::ifstream in(autopilotScriptPath(game->content().root(), 1));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    // The waits for a shown button or a scene let the clicks follow the menu at its own pace. The
    // autopilot's lines come after the wait for the level's scene, and its text must end with a
    // newline, or the final wait for the completion card would run into its last line.
    const InputScriptParse journey = parseInputScript(
        "0.5 click MenuPanel/Play\nat shown BikeSelection/Ride\n0.2 click BikeSelection/Ride\n"
        "at shown CombinedModeSelection/FreeRide\n0.2 click CombinedModeSelection/FreeRide\n"
        "at shown FreeModeSelection/FreePage1\n0.2 click FreeModeSelection/FreePage1\n"
        "at shown LevelSelection/List/Content/Slot1/Level1\n0.2 click "
        "LevelSelection/List/Content/Slot1/Level1\n"
        "at scene " +
            std::to_string(sceneflow::freeRideScene(1)) + "\n" + autopilotText +
            "at shown LevelCompletepanel/Card/Next\n",
        game->content());
    ASSERT_EQ(journey.error, "");
    const ScriptRunOutcome out = ScriptRunner(*game).run(journey.events, "menu to the finish");
    ASSERT_TRUE(out.finished) << "waiting at line " << out.waitingAtLine;
    // The timer is a static, so it has to be read before the reset further down.
    const float played = GameManager::currentTimer;
    const ghost::ReadRecording best = ghost::readRecordingFile(folder / "free-ride-01-best.ride");
    ASSERT_TRUE(best.recording) << best.error;
    EXPECT_EQ(best.recording->finishTime, played);

    resetAllStatics();
    auto fresh = runtime(false);
    const ReplayCheck check = replayRecording(*fresh, *best.recording);
    EXPECT_TRUE(check.reproduced) << check.why;
    EXPECT_EQ(check.outcome.time, played);
}

TEST_F(RideGhostsInPlay, ARecordingThatNoLongerRidesTheSameIsReportedNotShown) {
    const ghost::RideRecording recorded = recordLevelOne();
    testing_support::ContentCopy changedCourse("ghost-course");
    // The extra space leaves the JSON's meaning alone, so the refusal must come from the content
    // having changed and not from a different ride.
    ASSERT_TRUE(changedCourse.replace("scenes/level01.json", "\"name\"", "\"name\" "));
    struct Case {
        const char* what;
        ghost::RideRecording recording;
        fs::path content;
        const char* why;
    };
    // Each copy is altered in one respect, so the reason given can be traced to a single check.
    ghost::RideRecording otherTime = recorded, otherPoses = recorded;
    otherTime.finishTime += 0.5f;
    // A track is filled one whole step at a time, so the copy collects the poses of all bodies
    // before it adds them.
    ghost::PoseTrack moved(recorded.poses.bodies());
    for (int s = 0; s < recorded.poses.steps(); ++s) {
        std::vector<ghost::BodyPose> step;
        for (int b = 0; b < recorded.poses.bodies(); ++b) step.push_back(recorded.poses.at(s, b));
        // Step 900 is 18 seconds into the ride. The 0.05 lift of one body is 25 times the 0.002
        // that the file test allows for rounding, so it cannot pass as a rounding error.
        if (s == 900) step[0].position.y += 0.05f;
        moved.add(step);
    }
    // Quantising gives the altered track the same rounding as one read from a file, which leaves
    // the lift as the real difference.
    otherPoses.poses = moved.quantised();
    const Case cases[] = {
        {"the course changed", recorded, changedCourse.root(), "another version of this course"},
        {"the finish time differs", otherTime, {}, "finishes in"},
        {"the bike moved otherwise", otherPoses, {}, "physics has changed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetAllStatics();
        auto game = runtime(false, c.content);
        const ReplayCheck check = replayRecording(*game, c.recording);
        EXPECT_FALSE(check.reproduced);
        EXPECT_NE(check.why.find(c.why), std::string::npos) << check.why;
    }
}

TEST_F(RideGhostsInPlay, TheGhostRidesAlongWithoutChangingThePlayersRide) {
    {
        // This slower ride leaves the recording that comes along as the ghost. Its runtime ends
        // with the block, before the compared rides begin.
        auto first = runtime();
        ASSERT_EQ(RideRunner(*first).ride(1, slowScript()).result, RideOutcome::Result::Finished);
    }
    // Rides level 1 with the same autopilot either way and returns the hash of the player's poses;
    // ghostSeen tells the caller whether a ghost was there.
    auto rideHash = [&](bool rides, bool& ghostSeen) {
        resetAllStatics();
        auto game = runtime(rides);
        auto hasher = std::make_shared<RigPoseHash>();
        // The hasher joins before the ride starts, so the hash covers the ride from its first step
        // in both runs.
        game->engine().addSystem(hasher);
        RideRunner runner(*game);
        runner.settleSeconds = 1.0;
        EXPECT_EQ(runner.ride(1, autopilot(*game)).result, RideOutcome::Result::Finished);
        // rideGhosts() is tested before it is used, since this also runs in a runtime without a
        // rides folder.
        ghostSeen = game->rideGhosts() && game->rideGhosts()->ghost();
        if (ghostSeen) {
            GameObject* root = GameObject::find("Ghost Rider");
            EXPECT_TRUE(root);
            if (root) {
                // A ghost with neither bodies nor colliders gives the physics nothing to solve or
                // to hit, which is why the player's ride can stay the same.
                EXPECT_TRUE(root->getComponentsInChildren<Rigidbody>(true).empty());
                EXPECT_TRUE(root->getComponentsInChildren<Collider>(true).empty());
                const auto looks = root->getComponentsInChildren<MeshRenderer>(true);
                EXPECT_GT(looks.size(), 10u) << "the ghost shows the bike and its rider";
                for (MeshRenderer* look : looks) {
                    const Material* m = look->materialForSubMesh(0);
                    // The failure is noted and the loop moves on, as the checks below would
                    // otherwise read through a null pointer.
                    if (!m) {
                        ADD_FAILURE() << "a ghost mesh without a material";
                        continue;
                    }
                    EXPECT_EQ(m->shading, Material::Shading::Transparent);
                    EXPECT_LT(m->color.a, 0.5f) << "see-through";
                }
            }
        }
        return hasher->hash;
    };
    // Both flags start at the value that fails the checks below, so a lambda that never set them
    // could not pass.
    bool withGhost = false, without = true;
    const uint64_t ghosted = rideHash(true, withGhost);
    const uint64_t alone = rideHash(false, without);
    EXPECT_TRUE(withGhost) << "the best ride did not come along as a ghost";
    EXPECT_FALSE(without);
    // Equal hashes mean that the bike took the same poses in the same steps, which is stricter
    // than comparing finish times.
    EXPECT_EQ(ghosted, alone);
}

TEST_F(RideGhostsInPlay, SwitchedOffTheGameRidesAndStoresExactlyAsWithout) {
    // A best already exists, so the ride with the switch off has a ghost it could show and files
    // it could overwrite.
    const ghost::RideRecording best = recordLevelOne();
    const std::string bestBytes = best.toBytes();
    auto rideOnce = [&](bool rides, bool switchedOn) {
        resetAllStatics();
        auto game = runtime(rides);
        // The switch is set after the statics are reset and the runtime is built, and before the
        // ride that has to obey it.
        state::set(keys::RideGhosts, switchedOn ? 1 : 0);
        auto hasher = std::make_shared<RigPoseHash>();
        game->engine().addSystem(hasher);
        const RideOutcome out = RideRunner(*game).ride(1, autopilot(*game));
        EXPECT_FALSE(GameObject::find("Ghost Rider"));
        EXPECT_FALSE(Store::hasKey(keys::bestTime(GameMode::FreeRide, 1)));
        // Returns the outcome as JSON together with the pose hash, so one comparison covers both
        // the result and the riding.
        return std::make_pair(out.toJson(), hasher->hash);
    };
    // The first ride has a folder but the switch off, the second has the switch on but no folder.
    // Either one alone must be enough to turn the feature off.
    const auto off = rideOnce(true, false);
    const auto without = rideOnce(false, true);
    EXPECT_EQ(off, without);
    std::vector<std::string> files;
    for (auto& e : fs::directory_iterator(folder)) files.push_back(e.path().filename().string());
    // The two files are the best and the last that recordLevelOne wrote.
    EXPECT_EQ(files.size(), 2u) << "switched off, nothing more is written";
    EXPECT_EQ(ghost::readRecordingFile(folder / "free-ride-01-best.ride").recording->finishTime,
              best.finishTime);
}

TEST_F(RideGhostsInPlay, AFasterSecondRideIsTheNewBestAndTheCompletionCardSaysBy) {
    // Both rides share one runtime with no reset in between, so the second one meets the first as
    // its ghost and as the time to beat.
    auto game = runtime();
    const RideOutcome slow = RideRunner(*game).ride(1, slowScript());
    const RideOutcome fast = RideRunner(*game).ride(1, autopilot(*game));
    ASSERT_EQ(slow.result, RideOutcome::Result::Finished);
    ASSERT_EQ(fast.result, RideOutcome::Result::Finished);
    ASSERT_LT(fast.time, slow.time);
    EXPECT_EQ(ghost::readRecordingFile(folder / "free-ride-01-best.ride").recording->finishTime, fast.time);
    EXPECT_EQ(ghost::readRecordingFile(folder / "free-ride-01-last.ride").recording->finishTime, fast.time);
    EXPECT_TRUE(game->rideGhosts()->ghost()) << "the second ride raced the first as a ghost";
    // The best time is also kept apart from the recording files, and the two must agree.
    EXPECT_EQ(rides::personalBest(GameMode::FreeRide, 1)->time, fast.time);

    GameObject* panel = GameManager::instance->LevelCompletepanel.get();
    ASSERT_TRUE(panel);
    // The card may come up some time after the finish, so frames run until it shows, for at most
    // 900 frames or 15 seconds.
    for (int frame = 0; frame < 900 && !panel->activeInHierarchy(); ++frame) game->engine().frame(1.0 / 60.0);
    Transform* note = panel->transform().find("Card/BestNote");
    ASSERT_TRUE(note);
    EXPECT_EQ(note->gameObject().getComponent<Label>()->text,
              ghost::GhostHud::completionText(true, slow.time, fast.time));
    EXPECT_NE(note->gameObject().getComponent<Label>()->text.find("New best!"), std::string::npos);
    // A label can hold the right text while it or a parent is switched off, so being visible is
    // checked separately.
    EXPECT_TRUE(note->gameObject().activeInHierarchy()) << "the completion card shows the note";
}

TEST_F(RideGhostsInPlay, ARideFromACheckpointShowsNoGhostAndIsNotRecordedARetryBringsTheGhostBack) {
    recordLevelOne();
    // recordLevelOne also writes the last ride, and its file time serves to show later that
    // nothing replaced it.
    const auto before = fs::last_write_time(folder / "free-ride-01-last.ride");
    resetAllStatics();
    auto game = runtime();
    RideRunner runner(*game);
    // At 120 frames, two seconds, neither ride below comes near a finish, so the retry cannot
    // write a recording either. It is there to show the ghost.
    runner.maxFrames = 120;
    shared::GameManager::isRespawn = true;  // as the failure's respawn leaves it for the reload
    runner.ride(1, autopilot(*game));
    EXPECT_FALSE(game->rideGhosts()->ghost());
    // The same runtime goes on, so the ghost has to be decided anew at each start and not once per
    // runtime.
    shared::GameManager::isRespawn = false;  // as Retry leaves it
    runner.ride(1, autopilot(*game));
    EXPECT_TRUE(game->rideGhosts()->ghost());
    // An unchanged file time means that the ride from the checkpoint did not write over the last
    // recording.
    EXPECT_EQ(fs::last_write_time(folder / "free-ride-01-last.ride"), before);
}

TEST_F(RideGhostsInPlay, TheLevelPageShowsTheBestOfAFinishedLevelBesideItsStars) {
    auto game = runtime();
    // The finish through the real ride both completes the level, which its Done1 mark needs, and
    // stores the best time that the page shows.
    ASSERT_EQ(RideRunner(*game).ride(1, autopilot(*game)).result, RideOutcome::Result::Finished);
    const auto best = rides::personalBest(GameMode::FreeRide, 1);
    ASSERT_TRUE(best);
    for (bool switchedOn : {true, false}) {
        SCOPED_TRACE(switchedOn ? "on" : "off");
        // The switch has to be set before the menu loads, because the page is looked at in the
        // state it is built in. Both passes share one runtime, so the second also shows that the
        // label does not linger.
        state::set(keys::RideGhosts, switchedOn ? 1 : 0);
        game->engine().loadSceneNow(sceneflow::kMenuScene);
        // The clicks stop one short of starting the level: the last line just waits until its tile
        // is shown.
        const InputScriptParse journey = parseInputScript(
            "0.5 click MenuPanel/Play\nat shown BikeSelection/Ride\n0.2 click BikeSelection/Ride\n"
            "at shown CombinedModeSelection/FreeRide\n0.2 click CombinedModeSelection/FreeRide\n"
            "at shown FreeModeSelection/FreePage1\n0.2 click FreeModeSelection/FreePage1\n"
            "at shown LevelSelection/List/Content/Slot1/Level1\n",
            game->content());
        ASSERT_EQ(journey.error, "");
        const ScriptRunOutcome out = ScriptRunner(*game).run(journey.events, "to the level page");
        EXPECT_TRUE(out.finished) << "waiting at line " << out.waitingAtLine;
        GameObject* label = GameObject::find("LevelSelection/List/Content/Slot1/Done1/PersonalBest");
        if (switchedOn) {
            ASSERT_TRUE(label);
            EXPECT_EQ(label->getComponent<Label>()->text, rides::bestText(*best));
            EXPECT_TRUE(game->ui().isShown("LevelSelection/List/Content/Slot1/Done1/PersonalBest"));
        } else {
            // Switched off, the label is not merely hidden; no such object is found.
            EXPECT_FALSE(label);
        }
    }
}

TEST_F(RideGhostsInPlay, AReplayFollowsItsPoseTrackAndAnswersPauseSpeedAndRestart) {
    const ghost::RideRecording recorded = recordLevelOne();
    resetAllStatics();
    auto game = runtime(false);
    // The recorded start state goes in before the level starts, so that the scene comes up as it
    // did for the recorded ride.
    applyStartState(recorded);
    startLevel(game->engine(), recorded.mode, recorded.level);
    auto viewer = std::make_shared<ghost::ReplayViewer>(recorded);
    game->engine().addSystem(viewer);
    // The key is held for one frame and let go for another, so that a second tap of the same key
    // counts as a new press. Each tap therefore also moves the clock on by two frames.
    auto tap = [&](Key k) {
        game->input().pressKey(k);
        game->runFrames(1);
        game->input().releaseKey(k);
        game->runFrames(1);
    };
    game->runFrames(60);
    // Sixty frames of 1/60 second at 50 steps a second make 50 steps, and the tolerance of 2
    // allows for where the first frame falls.
    EXPECT_NEAR(viewer->stepShown(), 60 * 50.0 / 60.0, 2.0) << "one second of the ride in a second";
    ASSERT_TRUE(GameObject::find("Ghost Rider"));
    EXPECT_FALSE(Motorcycle_Controller::instance->gameObject().activeSelf())
        << "the player's bike stands aside";
    EXPECT_EQ(SmoothFollow::ins->target.get(), GameObject::find("Ghost Rider/Ghost Body"));

    tap(Key::Space);
    const double paused = viewer->stepShown();
    game->runFrames(30);
    EXPECT_TRUE(viewer->paused());
    // Had the replay still been running, these 30 frames would have moved it on by 25 steps.
    EXPECT_EQ(viewer->stepShown(), paused);
    tap(Key::Space);
    tap(Key::Num5);
    // The starting point is read after the tap, so the frames the tap itself used do not count
    // toward the 30.
    const double fast = viewer->stepShown();
    game->runFrames(30);
    // Half a second at four times the speed is 30 * 4 * 50 / 60 = 100 steps.
    EXPECT_NEAR(viewer->stepShown() - fast, 30 * 4 * 50.0 / 60.0, 1.0) << "4x";
    tap(Key::Num1);
    EXPECT_EQ(viewer->speed(), 0.25f);
    tap(Key::R);
    // The tap runs two frames itself, so the replay may already have moved a little from step 0.
    EXPECT_LT(viewer->stepShown(), 2.0) << "R starts the ride over";
    // These 12000 frames are 200 seconds, or 10000 steps at normal speed and 2500 at a quarter.
    // The replay must come to rest on the last index, steps() - 1, and neither run past it nor
    // start again.
    game->runFrames(60 * 200);
    EXPECT_EQ(viewer->stepShown(), recorded.poses.steps() - 1) << "the replay rests at the finish";
}

}  // namespace
}  // namespace rf
