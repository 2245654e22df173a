// The rules particular levels carry, in the shipped scenes that carry them: the helicopter of level
// 31 shows the chosen bike, the boats float up to level 20 and are gone above it, and a crash in
// the standing-stones levels 21-29 is weighed a second later, offering a free respawn at the last
// checkpoint. A row whose course has not been built yet is skipped, naming the course.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/GameRuntime.h"
#include "game/RideRunner.h"
#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "menu/MenuManager.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "riding/Motorcycle_Controller.h"
#include "riding/zones/SceneToggles.h"
#include "state/SceneFlow.h"
#include "state/SharedStatics.h"
#include "state/Statics.h"

namespace rf {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kBikes = 8;

std::string courseName(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d", level);
    return name;
}

// An object by its full path from the scene root ("/SetPieces/SeaBoats1"), active or not.
GameObject* objectAt(Engine& engine, const std::string& path) {
    std::vector<std::string> names;
    for (size_t at = 1; at <= path.size();) {
        const size_t slash = path.find('/', at);
        names.push_back(path.substr(at, slash == std::string::npos ? std::string::npos : slash - at));
        at = slash == std::string::npos ? path.size() + 1 : slash + 1;
    }
    if (names.empty()) return nullptr;
    for (const std::shared_ptr<GameObject>& root : engine.roots()) {
        if (root->name != names.front()) continue;
        GameObject* node = root.get();
        for (size_t k = 1; node && k < names.size(); ++k) {
            GameObject* next = nullptr;
            for (const std::shared_ptr<GameObject>& child : node->transform().children())
                if (child->name == names[k]) next = child.get();
            node = next;
        }
        if (node) return node;
    }
    return nullptr;
}

class LevelRulesTest : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override { start(); }
    void TearDown() override {
        game.reset();
        resetAllStatics();
    }
    void start() {
        game.reset();
        resetAllStatics();
        game = std::make_unique<GameRuntime>(GameRuntime::Options::offline(5));
        ASSERT_EQ(game->contentError(), "");
    }
    bool courseBuilt(int level) {
        return game->content().sceneFiles().at(sceneflow::freeRideScene(level)) ==
               courseName(level) + ".json";
    }
    Engine& engine() { return game->engine(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine().frame(kFrame);
    }
    template <class Done>
    bool until(Done done, double seconds) {
        for (int i = 0; i < seconds * 60.0; ++i) {
            if (done()) return true;
            engine().frame(kFrame);
        }
        return done();
    }
    // The boats of the scene of free-ride level `level`, as its file names them.
    std::vector<std::string> boatsOf(int level) {
        std::ifstream in(game->content().root() / "scenes" / (courseName(level) + ".json"));
        std::vector<std::string> out;
        std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
            if (node.is_array()) {
                for (const auto& e : node) walk(e);
            } else if (node.is_object()) {
                if (node.value("type", "") == "BoatsHiding" && node.contains("boats") &&
                    node["boats"].is_string())
                    out.push_back(node["boats"].get<std::string>());
                for (const auto& [key, value] : node.items()) walk(value);
            }
        };
        walk(nlohmann::json::parse(in, nullptr, false));
        return out;
    }
    // Puts the bike, whole, at `x` just above height `y`, rolling on at `speed`.
    void placeBike(float x, float y, float speed) {
        Motorcycle_Controller& bike = *Motorcycle_Controller::instance;
        const Vec3 offset = Vec3(x, y + 0.5f, 0.0f) - bike.body->transform().position();
        for (Rigidbody* part : bike.gameObject().getComponentsInChildren<Rigidbody>(true)) {
            part->transform().setPosition(part->transform().position() + offset);
            part->setVelocity(Vec3(speed, 0.0f, 0.0f));
            part->setAngularVelocity(Vec3(0.0f));
        }
    }
    // Turns the bike and its rider over above the ground, so the rider lands on his head.
    void throwOver() {
        Motorcycle_Controller& bike = *Motorcycle_Controller::instance;
        const Vec3 pivot = bike.body->transform().position();
        const Quat over = glm::angleAxis(glm::pi<float>(), Vec3(0.0f, 0.0f, 1.0f));
        for (Rigidbody* part : bike.gameObject().getComponentsInChildren<Rigidbody>(true)) {
            Transform& t = part->transform();
            t.setPosition(pivot + Vec3(0.0f, 1.5f, 0.0f) + over * (t.position() - pivot));
            t.setRotation(over * t.rotation());
            part->setVelocity(Vec3(0.0f));
            part->setAngularVelocity(Vec3(0.0f));
        }
    }

    std::unique_ptr<GameRuntime> game;
};

#define SKIP_UNTIL_BUILT(level) \
    if (!courseBuilt(level)) GTEST_SKIP() << "waits for content/courses/" << courseName(level) << ".course"

// Level 31 starts inside a helicopter that carries the rider's own bike: of its bike models only
// the chosen one is on.
using Level31Helicopter = LevelRulesTest;

TEST_F(Level31Helicopter, ShowsTheChosenBike) {
    SKIP_UNTIL_BUILT(31);
    for (int bike : {0, 3, 7}) {
        SCOPED_TRACE("bike " + std::to_string(bike));
        start();
        rideOnBike(bike);
        startLevel(engine(), GameMode::FreeRide, 31);
        frames(5);
        const std::vector<Level31StableBikeInHeli*> helicopters =
            engine().findObjectsOfType<Level31StableBikeInHeli>();
        ASSERT_EQ(helicopters.size(), 1u) << "level 31 carries the helicopter";
        const std::vector<Ref<GameObject>>& models = helicopters.front()->objectToOn;
        ASSERT_EQ(models.size(), static_cast<size_t>(kBikes)) << "one model per bike";
        for (int k = 0; k < kBikes; ++k) {
            ASSERT_TRUE(models[k]) << "model " << k;
            EXPECT_EQ(models[k]->activeSelf(), k == bike) << "model " << k;
        }
    }
}

// Every scene with boats shows them while it plays a level up to 20 and hides them above (its
// free-ride level from 21 on, and the challenge level that shares it).
TEST_P(LevelRulesTest, BoatsFloatUpToLevelTwentyAndAreGoneAbove) {
    const int level = GetParam();
    SKIP_UNTIL_BUILT(level);
    const std::vector<std::string> boats = boatsOf(level);
    if (boats.empty()) GTEST_SKIP() << courseName(level) << " has no boats";
    auto expectBoats = [&](bool shown) {
        frames(5);
        for (const std::string& path : boats) {
            GameObject* group = objectAt(engine(), path);
            ASSERT_TRUE(group) << path;
            EXPECT_EQ(group->activeSelf(), shown) << path;
        }
    };
    startLevel(engine(), GameMode::FreeRide, level);
    expectBoats(level <= 20);
    // The challenge level that shares the scene plays above level 20.
    for (int challenge = 1; challenge <= levels::kChallengeLevels; ++challenge) {
        if (sceneflow::challengeScene(challenge) != sceneflow::freeRideScene(level)) continue;
        SCOPED_TRACE("challenge " + std::to_string(challenge));
        start();
        startLevel(engine(), GameMode::Challenge, challenge);
        expectBoats(false);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryCourse, LevelRulesTest, ::testing::Range(1, levels::kFreeRideLevels + 1),
                         [](const auto& info) { return courseName(info.param); });

// Levels 21-29: a crash after a checkpoint is weighed a second later, and the first ones since
// the checkpoint open the fail panel on its free respawn at once.
class JungleCrashTest : public LevelRulesTest {};

TEST_P(JungleCrashTest, ACrashAfterACheckpointOffersAFreeRespawnASecondLater) {
    const int level = GetParam();
    SKIP_UNTIL_BUILT(level);
    startLevel(engine(), GameMode::FreeRide, level);
    ASSERT_TRUE(until([] { return Motorcycle_Controller::instance != nullptr; }, 3.0));
    frames(30);
    LevelManager& lm = *LevelManager::inst;
    ASSERT_FALSE(lm.checkPoints.empty());
    const Vec3 gate = lm.checkPoints.front()->transform().position();

    // Ridden through the first checkpoint, then over on its head.
    placeBike(gate.x - 3.0f, gate.y, 8.0f);
    ASSERT_TRUE(until([] { return shared::Checkpoint::lastCheckPoint >= 1; }, 3.0)) << "through checkpoint 1";
    frames(20);
    throwOver();
    ASSERT_TRUE(until([] { return Motorcycle_Controller::crash; }, 4.0)) << "the rider lands on his head";

    GameManager& gm = *GameManager::instance;
    ASSERT_TRUE(gm.LevelFailedPanel);
    frames(30);
    EXPECT_FALSE(gm.LevelFailedPanel->activeInHierarchy()) << "weighed a second after the crash, not at once";
    ASSERT_TRUE(until([&] { return gm.LevelFailedPanel->activeInHierarchy(); }, 1.5));
    EXPECT_EQ(shared::GameManager::jungleFreeRevive, 1);
    Transform& sections = gm.LevelFailedPanel->transform();
    ASSERT_GT(sections.childCount(), 5u);
    EXPECT_FALSE(sections.child(0).gameObject().activeSelf()) << "the plain fail options";
    EXPECT_FALSE(sections.child(1).gameObject().activeSelf()) << "the revive offer";
    EXPECT_TRUE(sections.child(5).gameObject().activeSelf()) << "the free respawn";
}

INSTANTIATE_TEST_SUITE_P(StandingStones, JungleCrashTest, ::testing::Range(21, 30),
                         [](const auto& info) { return courseName(info.param); });

}  // namespace
}  // namespace rf
