// Trigger behaviours of shipped courses, ridden as play rides them: the level's autopilot script
// from the start to the finish.
#include <gtest/gtest.h>

#include "game/GameRuntime.h"
#include "game/RideRunner.h"
#include "game/ShippedRide.h"
#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "menu/MenuManager.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/Rigidbody.h"
#include "riding/Motorcycle_Controller.h"
#include "scripting/TriggerBehaviour.h"
#include "state/SceneFlow.h"
#include "state/Statics.h"

namespace rf {
namespace {

// Where along the course (the body's x) something of the player's came on and went off.
class SwitchWatch : public EngineSystem {
  public:
    explicit SwitchWatch(std::function<bool(Motorcycle_Controller&)> isOn) : isOn_(std::move(isOn)) {}
    void fixedStep(double) override {
        Motorcycle_Controller* mc = Motorcycle_Controller::instance.get();
        if (!mc || !mc->body || !mc->fireObject) return;
        const bool on = isOn_(*mc);
        const float x = mc->body->transform().position().x;
        if (on && !wasOn) onAt.push_back(x);
        if (!on && wasOn) offAt.push_back(x);
        wasOn = on;
    }
    bool wasOn = false;
    std::vector<float> onAt, offAt;

  private:
    std::function<bool(Motorcycle_Controller&)> isOn_;
};

bool fireBurns(Motorcycle_Controller& mc) {
    return mc.fireObject->activeSelf();
}

// The x of a set piece ("/SetPieces/NAME"), found also when the piece has switched itself off.
float objectX(const std::string& path) {
    const std::string root = "/SetPieces/";
    GameObject* pieces = GameObject::find("/SetPieces");
    Transform* piece = pieces ? pieces->transform().find(path.substr(root.size())) : nullptr;
    if (!piece) throw std::runtime_error("no " + path + " in the course");
    return piece->position().x;
}

class ShippedCourseTriggers : public ::testing::Test {
  protected:
    void TearDown() override {
        resetAllStatics();
        PhysicsSettings::global().reset();
    }
    RideOutcome ride(GameRuntime& game, int level) {
        return testing_support::rideShippedScript(game, GameMode::FreeRide, level, 180.0);
    }
};

// Level 4's fire zones (player and opponent) and level 8's (the player's only).
TEST_F(ShippedCourseTriggers, TheFireTrailBurnsFromItsStartTriggerToItsEndTrigger) {
    struct Case {
        int level;
        const char *on, *off;
    };
    for (const Case c : {Case{4, "/SetPieces/EnableFireL41", "/SetPieces/DisableFireL41"},
                         Case{8, "/SetPieces/EnableFireeeLevel331", "/SetPieces/DisableFireLevel331"}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        GameRuntime game(GameRuntime::Options::offline(3));
        ASSERT_EQ(game.contentError(), "");
        auto watch = std::make_shared<SwitchWatch>(fireBurns);
        game.engine().addSystem(watch);
        const RideOutcome outcome = ride(game, c.level);
        ASSERT_EQ(outcome.result, RideOutcome::Result::Finished) << outcome.toJson();

        ASSERT_EQ(watch->onAt.size(), 1u) << "the fire came on other than once";
        ASSERT_EQ(watch->offAt.size(), 1u);
        // The body's collider reaches a volume a little before the body's centre does.
        EXPECT_NEAR(watch->onAt[0], objectX(c.on) - 1.0f, 1.5f);
        EXPECT_NEAR(watch->offAt[0], objectX(c.off) - 1.0f, 1.5f);
        resetAllStatics();
    }
}

// Level 5's riding buttons go at the top of the long descent and come back on the big jump's
// landing.
TEST_F(ShippedCourseTriggers, LevelFivesButtonsAreHiddenFromTheDescentToTheLanding) {
    GameRuntime game(GameRuntime::Options::offline(3));
    ASSERT_EQ(game.contentError(), "");
    auto watch = std::make_shared<SwitchWatch>([](Motorcycle_Controller&) {
        GameManager* gm = GameManager::instance.get();
        return gm && gm->throttleButton && !gm->throttleButton->activeSelf();
    });
    game.engine().addSystem(watch);
    const RideOutcome outcome = ride(game, 5);
    ASSERT_EQ(outcome.result, RideOutcome::Result::Finished) << outcome.toJson();
    // Hidden once, between the two volumes; the finish hides the HUD again at the end.
    ASSERT_GE(watch->onAt.size(), 1u);
    ASSERT_GE(watch->offAt.size(), 1u);
    EXPECT_NEAR(watch->onAt[0], objectX("/SetPieces/HideControl1") - 1.0f, 1.5f);
    EXPECT_NEAR(watch->offAt[0], objectX("/SetPieces/ShowControls1") - 1.0f, 1.5f);
}

// Level 6's mud patch: the bike's body takes the heavy drag and gives it back a step later.
TEST_F(ShippedCourseTriggers, LevelSixsMudPatchDragsTheBikeForItsLength) {
    GameRuntime game(GameRuntime::Options::offline(3));
    ASSERT_EQ(game.contentError(), "");
    auto watch =
        std::make_shared<SwitchWatch>([](Motorcycle_Controller& mc) { return mc.body->drag() == 15.0f; });
    game.engine().addSystem(watch);
    const RideOutcome outcome = ride(game, 6);
    ASSERT_EQ(outcome.result, RideOutcome::Result::Finished) << outcome.toJson();
    ASSERT_EQ(watch->onAt.size(), 1u) << "the mud never took hold, or more than once";
    ASSERT_EQ(watch->offAt.size(), 1u);
    EXPECT_NEAR(watch->onAt[0], objectX("/SetPieces/AfterTutorialSetRigidbody1") - 1.0f, 1.5f);
    EXPECT_NEAR(watch->offAt[0], objectX("/SetPieces/AfterTutorialSetRigidbodyDiabale1") - 1.0f, 1.5f);
}

// Level 2's spawner puts a splash into the wash when the level starts.
TEST_F(ShippedCourseTriggers, TheSpawnerOfLevelTwoSpawnsItsTemplateAtItsPlace) {
    GameRuntime game(GameRuntime::Options::offline(3));
    ASSERT_EQ(game.contentError(), "");
    MenuManager::CurrentLevel = 2;
    game.engine().loadSceneNow(sceneflow::freeRideScene(2));
    game.runFrames(2);
    GameObject* spawner = GameObject::find("/SetPieces/instanssss1");
    GameObject* splash = GameObject::find("Splash(Clone)");
    ASSERT_TRUE(spawner);
    ASSERT_TRUE(splash);
    EXPECT_EQ(splash->transform().position(), spawner->transform().position());
}

// Level 1's windmill waits still until the bike passes its trigger, then turns; level 9's turns
// until its trigger stops it, and the view stays on.
TEST_F(ShippedCourseTriggers, RidingPastAnAnimationTriggerSetsItsPropGoingOrStopsIt) {
    struct Case {
        int level;
        const char* prop;
        bool turningAtStart;
    };
    for (const Case c : {Case{1, "/SetPieces/EnableAnimLevel31Prop/Moving", false},
                         Case{9, "/SetPieces/DisableAnimation1Prop/Moving", true}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        GameRuntime game(GameRuntime::Options::offline(3));
        ASSERT_EQ(game.contentError(), "");
        bool startSeen = false, turningAtStart = false;
        struct StartWatch : EngineSystem {
            std::function<void()> fn;
            void fixedStep(double) override { fn(); }
        };
        auto watch = std::make_shared<StartWatch>();
        watch->fn = [&] {
            if (startSeen) return;
            if (GameObject* o = GameObject::find(c.prop)) {
                startSeen = true;
                turningAtStart = o->getComponent<Animator>()->enabled();
            }
        };
        game.engine().addSystem(watch);
        ASSERT_EQ(ride(game, c.level).result, RideOutcome::Result::Finished);
        ASSERT_TRUE(startSeen);
        EXPECT_EQ(turningAtStart, c.turningAtStart);
        EXPECT_EQ(GameObject::find(c.prop)->getComponent<Animator>()->enabled(), !c.turningAtStart);
        // The stop trigger switches off a camera tagged for its stretch, never the follow camera
        // the whole ride is seen through.
        ASSERT_TRUE(LevelManager::inst && LevelManager::inst->mainCamera);
        EXPECT_TRUE(LevelManager::inst->mainCamera->activeInHierarchy());
    }
}

// Where the player's body went during a ride (x, y each physics step).
class PathWatch : public EngineSystem {
  public:
    void fixedStep(double) override {
        Motorcycle_Controller* mc = Motorcycle_Controller::instance.get();
        if (mc && mc->body) path.push_back(mc->body->transform().position());
    }
    std::vector<Vec3> path;
};

// A volume the recorded ride jumps over or passes above does nothing in play: every trigger
// volume the builders placed in levels 1-10 is met by the bike's body on the level's ride.
TEST_F(ShippedCourseTriggers, TheRecordedRideOfEachLevelMeetsEveryTriggerVolumePlacedInIt) {
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        GameRuntime game(GameRuntime::Options::offline(3));
        ASSERT_EQ(game.contentError(), "");
        auto watch = std::make_shared<PathWatch>();
        game.engine().addSystem(watch);
        ASSERT_EQ(ride(game, level).result, RideOutcome::Result::Finished);
        GameObject* pieces = GameObject::find("/SetPieces");
        ASSERT_TRUE(pieces);
        for (const auto& child : pieces->transform().children()) {
            GameObject& volume = *child;
            auto* member = volume.getComponent<TriggerBehaviour>();
            auto* box = volume.getComponent<BoxCollider>();
            if (!member || !box || !(member->acceptedTags() & kPlayerTag)) continue;
            const Vec3 at = volume.transform().position();
            bool met = false;
            for (const Vec3& p : watch->path)
                met = met || (std::abs(p.x - at.x) < 1.0f && p.y - at.y < 1.4f && p.y > at.y - 0.5f);
            EXPECT_TRUE(met) << volume.name << " at x = " << at.x << " is never reached";
        }
        resetAllStatics();
    }
}

}  // namespace
}  // namespace rf
