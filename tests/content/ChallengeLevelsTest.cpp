// The challenge mode's twenty levels in the shipped scenes they share with free-ride courses 21-40:
// each loads its own scene as challenge level N of the mode, waits on its objective panel, runs
// its own clock down from the scene's timer, sets its day or night sky, and its completion's
// "Next" leads to the following challenge level in its scene. A level whose course has not been
// built yet is skipped, naming the course it waits for.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "game/GameRuntime.h"
#include "game/RideRunner.h"
#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "menu/MenuManager.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiSystem.h"
#include "riding/Motorcycle_Controller.h"
#include "state/Levels.h"
#include "state/Statics.h"

namespace rf {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kObjectiveGo = "Contract/Card/Go";
constexpr const char* kNext = "LevelCompletepanel/Card/Next";
constexpr const char* kRateLater = "RateUsPanel/Card/Later";

enum class Sky { Own, Day, Night };

// One row per challenge level: the build index it plays at and its sky.
struct ChallengeRow {
    int level;
    int scene;
    Sky sky;
};

constexpr ChallengeRow kRows[] = {
    {1, 33, Sky::Night}, {2, 34, Sky::Day},   {3, 35, Sky::Night}, {4, 36, Sky::Day},   {5, 37, Sky::Night},
    {6, 38, Sky::Day},   {7, 39, Sky::Night}, {8, 40, Sky::Day},   {9, 41, Sky::Night}, {10, 42, Sky::Own},
    {11, 32, Sky::Own},  {12, 23, Sky::Own},  {13, 24, Sky::Own},  {14, 25, Sky::Own},  {15, 26, Sky::Own},
    {16, 27, Sky::Own},  {17, 28, Sky::Own},  {18, 29, Sky::Own},  {19, 30, Sky::Own},  {20, 31, Sky::Own},
};

const ChallengeRow& row(int level) {
    return kRows[level - 1];
}

std::string courseOf(int scene) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d", scene - 2);
    return name;
}

class ChallengeLevelTest : public ::testing::TestWithParam<int> {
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
    // A row waits until its build index holds its course's scene.
    bool courseBuilt(const ChallengeRow& r) {
        return game->content().sceneFiles().at(r.scene) == courseOf(r.scene) + ".json";
    }
    Engine& engine() { return game->engine(); }
    GameManager& gm() { return *GameManager::instance; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine().frame(kFrame);
    }
    // Runs frames until `done` or `seconds` of frames have passed.
    template <class Done>
    bool until(Done done, double seconds) {
        for (int i = 0; i < seconds * 60.0; ++i) {
            if (done()) return true;
            engine().frame(kFrame);
        }
        return done();
    }
    bool shown(const std::string& path) {
        return until([&] { return game->ui().isShown(path); }, 8.0);
    }
    // Starts challenge level `level` as the challenge page does and waits for its objective.
    void startChallenge(int level) {
        startLevel(engine(), GameMode::Challenge, level);
        ASSERT_TRUE(shown(kObjectiveGo)) << "the objective panel";
    }
    // Takes the objective on with a tap on its Go.
    void takeOn() { ASSERT_TRUE(game->ui().clickButton(kObjectiveGo)); }

    std::unique_ptr<GameRuntime> game;
};

#define SKIP_UNTIL_BUILT(r)                                                                           \
    if (!courseBuilt(r))                                                                              \
    GTEST_SKIP() << "challenge " << (r).level << " waits for content/courses/" << courseOf((r).scene) \
                 << ".course (build index " << (r).scene << ")"

TEST_P(ChallengeLevelTest, PlaysInItsSceneOnItsOwnClockUnderItsSky) {
    const ChallengeRow& r = row(GetParam());
    SKIP_UNTIL_BUILT(r);
    ASSERT_NO_FATAL_FAILURE(startChallenge(r.level));
    EXPECT_EQ(engine().activeSceneIndex(), r.scene);
    EXPECT_EQ(MenuManager::CurrentLevel, 41);
    EXPECT_EQ(MenuManager::CurrentLevelSecondMode, r.level);
    ASSERT_TRUE(GameManager::instance && LevelManager::inst);
    ASSERT_TRUE(gm().LevelCounter);
    EXPECT_EQ(gm().LevelCounter->text, "Level " + std::to_string(r.level));

    // The game stands still on the objective; the clock starts at the scene's timer.
    const float clock = static_cast<float>(LevelManager::inst->levelTimer);
    ASSERT_GT(clock, 0.0f);
    frames(30);
    EXPECT_EQ(GameManager::currentTimer, clock);

    // Taken on, the clock counts down at once, through the three-two-one.
    takeOn();
    frames(120);
    EXPECT_NEAR(GameManager::currentTimer, clock - 2.0f, 0.1f);

    const RenderSettings& now = RenderSettings::active();
    ASSERT_TRUE(now.skybox);
    switch (r.sky) {
        case Sky::Night:
            ASSERT_TRUE(gm().skyboxNight2);
            EXPECT_EQ(now.skybox->name, gm().skyboxNight2->name);
            EXPECT_EQ(now.ambientSkyColor, gm().NightSkyColour);
            break;
        case Sky::Day:
            ASSERT_TRUE(gm().skyboxDAy);
            EXPECT_EQ(now.skybox->name, gm().skyboxDAy->name);
            EXPECT_EQ(now.ambientSkyColor, gm().DaySkyColour);
            break;
        case Sky::Own: {
            const SceneRenderSettings* own = engine().findObjectOfType<SceneRenderSettings>();
            ASSERT_TRUE(own && own->skybox);
            EXPECT_EQ(now.skybox->name, own->skybox->name);
            EXPECT_EQ(now.ambientSkyColor, own->ambientSkyColor);
            break;
        }
    }
    ASSERT_TRUE(Motorcycle_Controller::instance && Motorcycle_Controller::instance->body);
    const Transform* light = Motorcycle_Controller::instance->body->transform().find("FlashLight");
    ASSERT_TRUE(light);
    EXPECT_EQ(light->gameObject().activeSelf(), r.sky == Sky::Night) << "the headlight of a night level";
}

// The bike ridden over the finish line, the completion panel's "Next" tapped: the following
// challenge level starts in its own scene, as 10 -> 11 (index 32) -> 12 (index 23) -> 13; after
// the last level the mode's end panel comes instead.
TEST_P(ChallengeLevelTest, NextOnItsCompletionLeadsToTheFollowingChallenge) {
    const ChallengeRow& r = row(GetParam());
    SKIP_UNTIL_BUILT(r);
    ASSERT_NO_FATAL_FAILURE(startChallenge(r.level));
    takeOn();
    ASSERT_TRUE(
        until([] { return Motorcycle_Controller::instance && Motorcycle_Controller::isControllable; }, 8.0));

    // Whole, just short of the line and moving at it: the rider crosses it in the next step.
    Motorcycle_Controller& bike = *Motorcycle_Controller::instance;
    const Vec3 line = LevelManager::inst->completeObject->transform().position();
    const Vec3 offset = Vec3(line.x - 1.6f, line.y + 0.5f, 0.0f) - bike.body->transform().position();
    for (Rigidbody* part : bike.gameObject().getComponentsInChildren<Rigidbody>(true)) {
        part->transform().setPosition(part->transform().position() + offset);
        part->setVelocity(Vec3(20.0f, 0.0f, 0.0f));
    }
    // A rating level asks first; the player answers later.
    ASSERT_TRUE(until([&] { return game->ui().isShown(kNext) || game->ui().isShown(kRateLater); }, 20.0))
        << "the completion panel";
    if (game->ui().isShown(kRateLater)) {
        ASSERT_TRUE(game->ui().clickButton(kRateLater));
    }
    ASSERT_TRUE(until([&] { return game->ui().isShown(kNext); }, 5.0)) << "the completion panel";
    ASSERT_TRUE(game->ui().clickButton(kNext));

    if (r.level == levels::kChallengeLevels) {
        ASSERT_TRUE(until([&] { return gm().staticAdComp && gm().staticAdComp->activeInHierarchy(); }, 3.0))
            << "the mode's end panel";
        EXPECT_EQ(engine().activeSceneIndex(), r.scene) << "no level after the last";
        EXPECT_EQ(MenuManager::CurrentLevelSecondMode, r.level);
        return;
    }
    const ChallengeRow& next = row(r.level + 1);
    ASSERT_TRUE(until(
        [&] { return engine().activeSceneIndex() == next.scene && game->ui().isShown(kObjectiveGo); }, 10.0))
        << "challenge " << next.level << " at build index " << next.scene << "; now at "
        << engine().activeSceneIndex();
    EXPECT_EQ(MenuManager::CurrentLevel, 41);
    EXPECT_EQ(MenuManager::CurrentLevelSecondMode, next.level);
    ASSERT_TRUE(GameManager::instance && gm().LevelCounter);
    EXPECT_EQ(gm().LevelCounter->text, "Level " + std::to_string(next.level));
}

INSTANTIATE_TEST_SUITE_P(EveryChallenge, ChallengeLevelTest,
                         ::testing::Range(1, levels::kChallengeLevels + 1), [](const auto& info) {
                             char name[32];
                             std::snprintf(name, sizeof name, "challenge%02d", info.param);
                             return std::string(name);
                         });

}  // namespace
}  // namespace rf
