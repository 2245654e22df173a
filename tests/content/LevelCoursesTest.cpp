// Every free-ride course of the content (each content/courses/levelNN.course) and every
// challenge level with a shipped ride: each scene's level setup, the ground the bike rides on as
// the physics world sees it, and rides with the autopilot scripts. Each level is its own case,
// so CTest rides them side by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "game/AutopilotScripts.h"
#include "game/GameRuntime.h"
#include "game/InputScript.h"
#include "game/RideRunner.h"
#include "level/LevelManager.h"
#include "menu/MenuManager.h"
#include "platform/content/ContentLibrary.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/particles/ParticleSystem.h"
#include "riding/Checkpoint.h"
#include "state/SceneFlow.h"
#include "state/Statics.h"

namespace rf {
namespace {

// The widest gap a course may ask the rider to jump, edge to edge.
constexpr float kJumpableGap = 10.0f;
// A drop into a gap is at least this deep; a course's own steps and ledges come back up less.
constexpr float kGapDepth = 3.0f;
constexpr float kScanStep = 0.25f;

std::string numbered(const char* kind, int n) {
    char name[32];
    std::snprintf(name, sizeof name, "%s%02d", kind, n);
    return name;
}

std::string courseFile(int level) {
    return numbered("level", level) + ".json";
}

// The numbers NN of the files KINDNN.EXT in `dir`, in order.
std::vector<int> numberedFiles(const std::filesystem::path& dir, const std::string& kind,
                               const std::string& ext) {
    std::vector<int> out;
    const std::regex pattern(kind + "([0-9]{2})\\." + ext);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        std::smatch m;
        const std::string name = entry.path().filename().string();
        if (std::regex_match(name, m, pattern)) out.push_back(std::stoi(m[1]));
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The free-ride levels that have a course file.
std::vector<int> freeRideCourses() {
    return numberedFiles(contentRoot() / "courses", "level", "course");
}

// The challenge levels that have a shipped ride.
std::vector<int> challengeRides() {
    return numberedFiles(contentRoot() / "autopilot", "challenge", "txt");
}

// Courses 1-20 have three checkpoints, 21-40 five.
size_t checkpointsOf(int level) {
    return level > 20 ? 5u : 3u;
}

class LevelCoursesTest : public ::testing::Test {
  protected:
    void SetUp() override { start(); }
    void TearDown() override {
        game.reset();
        resetAllStatics();
        PhysicsSettings::global().reset();
    }
    // A fresh game, as if just launched. World physics settings outlive a game runtime, and a bike
    // that has ridden once leaves its layer rules behind, which changes how the next bike settles.
    void start() {
        game.reset();
        resetAllStatics();
        PhysicsSettings::global().reset();
        GameRuntime::Options options = GameRuntime::Options::offline(3);
        game = std::make_unique<GameRuntime>(options);
        ASSERT_EQ(game->contentError(), "");
    }
    // Loads free-ride level `level` as the menu would and lets its first frame run.
    LevelManager& load(int level) {
        MenuManager::CurrentLevel = level;
        game->engine().loadSceneNow(sceneflow::freeRideScene(level));
        game->runFrames(1);
        std::vector<LevelManager*> managers = game->engine().findObjectsOfType<LevelManager>();
        EXPECT_EQ(managers.size(), 1u);
        if (managers.empty()) throw std::runtime_error("no LevelManager in " + courseFile(level));
        return *managers.front();
    }

    // The highest solid (non-trigger) surface under x in the bike's plane, ignoring the bike.
    struct Surface {
        bool found = false;
        float y = 0.0f;
        std::string tag;
    };
    Surface surfaceAt(float x) {
        const uint32_t notBike = ~LayerMask::getMask({"Motorcycle", "Ragdoll"});
        RaycastHit hit;
        Surface s;
        if (Physics::raycast(Vec3(x, 300.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), hit, 1000.0f, notBike,
                             QueryTriggerInteraction::Ignore)) {
            s.found = true;
            s.y = hit.point.y;
            s.tag = hit.gameObject ? hit.gameObject->tag : "";
        }
        return s;
    }

    std::vector<InputEvent> script(const InputScriptParse& parsed) {
        EXPECT_EQ(parsed.error, "");
        EXPECT_FALSE(parsed.events.empty());
        return parsed.events;
    }

    std::unique_ptr<GameRuntime> game;
};

class LevelCourseTest : public LevelCoursesTest, public ::testing::WithParamInterface<int> {};
class ChallengeCourseTest : public LevelCoursesTest, public ::testing::WithParamInterface<int> {};

float xOf(const Ref<GameObject>& o) {
    return o->transform().position().x;
}

// The course's scene stands at its level's build index.
TEST_P(LevelCourseTest, IsALevelSceneAtItsBuildIndex) {
    const int level = GetParam();
    const std::vector<std::string>& files = game->content().sceneFiles();
    ASSERT_GT(sceneflow::freeRideScene(level), 0) << "no free-ride level " << level;
    ASSERT_LT(sceneflow::freeRideScene(level), static_cast<int>(files.size()));
    EXPECT_EQ(files[sceneflow::freeRideScene(level)], courseFile(level));
}

TEST_P(LevelCourseTest, HasItsLevelSetup) {
    const int level = GetParam();
    LevelManager& lm = load(level);
    ASSERT_TRUE(lm.bikePositions && lm.completeObject && lm.mainCamera && lm.cam && lm.canvasIntantiate);
    EXPECT_EQ(lm.mainCamera->tag, "MainCamera");
    EXPECT_GT(lm.starsTime, 0);

    // Its checkpoints in riding order between the start and the finish.
    ASSERT_EQ(lm.checkPoints.size(), checkpointsOf(level));
    float previous = xOf(lm.bikePositions);
    for (size_t k = 0; k < lm.checkPoints.size(); ++k) {
        const Ref<GameObject>& cp = lm.checkPoints[k];
        ASSERT_TRUE(cp);
        EXPECT_EQ(cp->tag, "Checkpoint");
        Checkpoint* gate = cp->getComponent<Checkpoint>();
        ASSERT_TRUE(gate);
        EXPECT_EQ(gate->cp, static_cast<int>(k) + 1);
        EXPECT_TRUE(gate->objectToChangeColor);
        BoxCollider* volume = cp->getComponent<BoxCollider>();
        ASSERT_TRUE(volume);
        EXPECT_TRUE(volume->isTrigger());
        EXPECT_GT(xOf(cp), previous);
        previous = xOf(cp);
    }

    // The finish: a trigger after the last checkpoint, its fireworks waiting under child 0
    // and the finish view as child 1.
    GameObject& finish = *lm.completeObject;
    EXPECT_GT(xOf(lm.completeObject), previous);
    EXPECT_EQ(finish.tag, "Complete");
    ASSERT_TRUE(finish.getComponent<BoxCollider>());
    EXPECT_TRUE(finish.getComponent<BoxCollider>()->isTrigger());
    ASSERT_GE(finish.transform().childCount(), 2u);
    ASSERT_GE(finish.transform().child(0).childCount(), 1u);
    GameObject& fireworks = finish.transform().child(0).child(0).gameObject();
    EXPECT_TRUE(fireworks.getComponent<ParticleSystem>());
    EXPECT_FALSE(fireworks.activeSelf());
}

// Scans the course from the start to the finish along the bike's line, as the bike's own ground
// rays see it: solid ground everywhere (pits under the gaps), all of it tagged "Ground", no gap
// wider than a jump, and the start, checkpoints and finish standing on the track.
TEST_P(LevelCourseTest, TheGroundUnderItIsSolidAndItsGapsJumpable) {
    const int level = GetParam();
    LevelManager& lm = load(level);
    const float startX = xOf(lm.bikePositions), finishX = xOf(lm.completeObject);

    std::vector<float> xs, ys;
    int holes = 0, untagged = 0;
    for (float x = startX; x <= finishX; x += kScanStep) {
        Surface s = surfaceAt(x);
        if (!s.found) {
            ++holes;
            continue;
        }
        if (s.tag != "Ground") ++untagged;
        xs.push_back(x);
        ys.push_back(s.y);
    }
    EXPECT_EQ(holes, 0) << "places with nothing below";
    EXPECT_EQ(untagged, 0) << "solid surfaces the rider would hit that are not ground";

    // A gap: from an edge, a stretch at least kGapDepth below it until the ground comes back
    // up by kGapDepth out of that stretch. A ledge dropped off never comes back up like that.
    int gaps = 0;
    for (size_t a = 0; a + 1 < ys.size(); ++a) {
        if (ys[a + 1] > ys[a] - kGapDepth) continue;
        float interiorTop = ys[a + 1];
        for (size_t b = a + 1; b < ys.size() && xs[b] - xs[a] < 3.0f * kJumpableGap; ++b) {
            if (ys[b] >= interiorTop + kGapDepth) {
                ++gaps;
                EXPECT_LE(xs[b] - xs[a], kJumpableGap + 2.0f * kScanStep) << "gap at x = " << xs[a];
                a = b - 1;
                break;
            }
            if (ys[b] > ys[a] - kGapDepth) break;  // back up on a ledge: not a gap
            interiorTop = std::max(interiorTop, ys[b]);
        }
    }
    if (level > 1) {
        EXPECT_GT(gaps, 0) << "from level 2 on every course has jumps over gaps";
    }

    // Markers stand just above the riding surface, so a (re)spawned bike lands on its wheels.
    std::vector<GameObject*> markers = {lm.bikePositions.get(), lm.completeObject.get()};
    for (const Ref<GameObject>& cp : lm.checkPoints) markers.push_back(cp.get());
    for (GameObject* m : markers) {
        const Vec3 p = m->transform().position();
        Surface s = surfaceAt(p.x);
        ASSERT_TRUE(s.found) << m->name;
        EXPECT_GE(p.y - s.y, 0.0f) << m->name;
        EXPECT_LE(p.y - s.y, 1.0f) << m->name;
    }
}

// The course's script is a recorded ride; it must still reach the finish through every
// checkpoint, which shows the course can be ridden end to end on the first bike.
TEST_P(LevelCourseTest, FinishesWithItsAutopilotScript) {
    const int level = GetParam();
    RideRunner runner(*game);
    const RideOutcome outcome =
        runner.ride(level, script(loadAutopilotScript(game->content().root(), level)));
    EXPECT_EQ(outcome.result, RideOutcome::Result::Finished) << outcome.toJson();
    EXPECT_EQ(outcome.checkpoints, static_cast<int>(checkpointsOf(level))) << outcome.toJson();
}

INSTANTIATE_TEST_SUITE_P(EveryCourse, LevelCourseTest, ::testing::ValuesIn(freeRideCourses()),
                         [](const auto& info) { return numbered("level", info.param); });

// Level 1 is the autopilot demo: its script must bring the bike home through all checkpoints.
TEST_F(LevelCoursesTest, TheFirstCourseFinishesWithItsAutopilotScript) {
    RideRunner runner(*game);
    RideOutcome outcome = runner.ride(1, script(loadAutopilotScript(game->content().root(), 1)), 150.0);
    EXPECT_EQ(outcome.result, RideOutcome::Result::Finished) << outcome.toJson();
    EXPECT_EQ(outcome.checkpoints, 3);
    EXPECT_GT(outcome.time, 30.0f);
    EXPECT_LT(outcome.time, 90.0f);
}

// A challenge level's shipped ride, in the scene it shares with a free-ride course, takes on the
// objective and reaches the finish through the five checkpoints with time left on the clock.
TEST_P(ChallengeCourseTest, FinishesWithItsAutopilotScriptWithinTheClock) {
    const int challenge = GetParam();
    const int scene = sceneflow::challengeScene(challenge);
    ASSERT_GT(scene, 0) << "no challenge level " << challenge;
    EXPECT_EQ(game->content().sceneFiles()[scene], courseFile(scene - 2)) << "the scene of its course";
    RideRunner runner(*game);
    const RideOutcome outcome =
        runner.ride(GameMode::Challenge, challenge,
                    script(loadAutopilotChallengeScript(game->content().root(), challenge)));
    EXPECT_EQ(outcome.result, RideOutcome::Result::Finished) << outcome.toJson();
    EXPECT_GT(outcome.time, 0.0f) << "the clock left: " << outcome.toJson();
    EXPECT_EQ(outcome.checkpoints, 5) << outcome.toJson();
}

// Until the first challenge ride ships there is no case to run.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ChallengeCourseTest);
INSTANTIATE_TEST_SUITE_P(EveryChallengeRide, ChallengeCourseTest, ::testing::ValuesIn(challengeRides()),
                         [](const auto& info) { return numbered("challenge", info.param); });

}  // namespace
}  // namespace rf
