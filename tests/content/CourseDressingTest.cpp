// How the shipped courses 1-10 are dressed, as the loaded scenes stand: the gates span the track
// so the bike rides through them, the trees stand upright, and the rear tyre kicks up dust of the
// ground's colour while it rolls and none in the air.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/AutopilotScripts.h"
#include "game/GameRuntime.h"
#include "game/riders/HeadlessRide.h"
#include "menu/MenuManager.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/particles/ParticleSystem.h"
#include "riding/GroundDust.h"
#include "riding/Motorcycle_Controller.h"
#include "state/SceneFlow.h"
#include "state/Statics.h"

namespace rf {
namespace {

constexpr int kCourses = 10;
constexpr float kTrackHalfWidth = 3.0f;
constexpr float kFrame = 1.0f / 60.0f;

std::string courseName(int level) {
    return "level " + std::to_string(level);
}

// Height of the riding surface under x on the bike's line, ignoring the bike.
float surfaceAt(float x) {
    RaycastHit hit;
    const uint32_t notBike = ~LayerMask::getMask({"Motorcycle", "Ragdoll"});
    if (!Physics::raycast(Vec3(x, 300.0f, 0.0f), Vec3(0, -1, 0), hit, 1000.0f, notBike,
                          QueryTriggerInteraction::Ignore))
        return -1e9f;
    return hit.point.y;
}

class CourseDressingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetAllStatics();
        PhysicsSettings::global().reset();
        game = std::make_unique<GameRuntime>(GameRuntime::Options::offline(5));
        ASSERT_EQ(game->contentError(), "");
    }
    void TearDown() override {
        game.reset();
        resetAllStatics();
        PhysicsSettings::global().reset();
    }
    void load(int level) {
        MenuManager::CurrentLevel = level;
        game->engine().loadSceneNow(sceneflow::freeRideScene(level));
        game->runFrames(1);
    }
    Bounds boundsOf(GameObject& gate, const char* part) {
        Transform* t = gate.transform().find(part);
        if (!t || !t->gameObject().getComponent<MeshRenderer>()) {
            ADD_FAILURE() << gate.name << " has no drawn " << part;
            return {};
        }
        return t->gameObject().getComponent<MeshRenderer>()->worldBounds();
    }

    std::unique_ptr<GameRuntime> game;
};

// Every gate (start, checkpoints, finish) has a post at the near and one at the far edge of the
// road, standing on it, and a banner over the riding line high enough to ride under, held up
// by the posts; the finish line lies on the road across it, inside its edges.
TEST_F(CourseDressingTest, EveryGateSpansTheTrack) {
    for (int level = 1; level <= kCourses; ++level) {
        SCOPED_TRACE(courseName(level));
        load(level);
        for (const char* name : {"StartGate", "Checkpoint1", "Checkpoint2", "Checkpoint3", "Finish"}) {
            SCOPED_TRACE(name);
            GameObject* gate = game->engine().find(std::string("/") + name);
            ASSERT_TRUE(gate);
            const float x = gate->transform().position().x;
            const float road = surfaceAt(x);
            const Bounds left = boundsOf(*gate, "PostLeft"), right = boundsOf(*gate, "PostRight");
            const Bounds banner = boundsOf(*gate, "Banner");

            // One post just inside each edge of the road, the near one (toward the camera) ahead.
            const Bounds& far = left.min.z > right.min.z ? left : right;
            const Bounds& near = left.min.z > right.min.z ? right : left;
            EXPECT_GT(far.min.z, kTrackHalfWidth - 0.6f);
            EXPECT_LE(far.max.z, kTrackHalfWidth + 0.5f);
            EXPECT_LT(near.max.z, -(kTrackHalfWidth - 0.6f));
            EXPECT_GE(near.min.z, -(kTrackHalfWidth + 0.5f));
            EXPECT_LT(far.max.x, x);
            EXPECT_GT(near.min.x, x);
            for (const Bounds* post : {&far, &near}) {
                const float postX = (post->min.x + post->max.x) / 2;
                EXPECT_NEAR(post->min.y, surfaceAt(postX), 0.15f) << "post at x " << postX;
                EXPECT_GE(post->max.y, banner.min.y);
                EXPECT_LE(post->max.x - post->min.x, 0.2f) << "a thin post";
            }

            // The banner hangs over the riding line from post to post, clear of the rider.
            EXPECT_LT(banner.min.z, 0.0f);
            EXPECT_GT(banner.max.z, 0.0f);
            EXPECT_LE(banner.min.x, (far.min.x + far.max.x) / 2 + 0.1f);
            EXPECT_GE(banner.max.x, (near.min.x + near.max.x) / 2 - 0.1f);
            EXPECT_GT(banner.min.y, road + 2.5f);
        }

        GameObject* finish = game->engine().find("/Finish");
        ASSERT_TRUE(finish);
        const float x = finish->transform().position().x;
        const Bounds line = boundsOf(*finish, "Chequer");
        EXPECT_LE(line.min.x, x);
        EXPECT_GE(line.max.x, x);
        EXPECT_GT(line.min.z, -kTrackHalfWidth);
        EXPECT_LT(line.max.z, kTrackHalfWidth);
        EXPECT_GT(line.min.y, surfaceAt(x) - 0.02f);
        EXPECT_LT(line.max.y, surfaceAt(x) + 0.08f);
    }
}

// Trunks, crowns, stems and arms of the trees, pines and cacti point straight up.
TEST_F(CourseDressingTest, TreesStandUpright) {
    int plants = 0;
    for (int level = 1; level <= kCourses; ++level) {
        SCOPED_TRACE(courseName(level));
        load(level);
        GameObject* scenery = game->engine().find("/Scenery");
        ASSERT_TRUE(scenery);
        for (const auto& prop : scenery->transform().children()) {
            const std::string& name = prop->name;
            if (name.rfind("Tree", 0) != 0 && name.rfind("Pine", 0) != 0 && name.rfind("Cactus", 0) != 0)
                continue;
            ++plants;
            for (const auto& part : prop->transform().children()) {
                const Vec3 up = part->transform().up();
                EXPECT_GT(up.y, 0.9999f) << name << "/" << part->name << " leans";
            }
        }
    }
    EXPECT_GT(plants, 50);
}

// What one frame of a ride showed of the rear tyre and its dust.
struct DustFrame {
    bool rolling = false;   // the rear tyre on the ground, its tread moving
    bool airborne = false;  // the rear tyre well clear of the ground
    int newPuffs = 0;
    bool puffsOfTheGround = true;  // every new puff has the ground's dust colour
};

// Rides a course with its autopilot script, as a player's presses would, and looks at the rear
// tyre's dust every frame.
std::vector<DustFrame> rideWatchingDust(GameRuntime& game, int level, double seconds) {
    InputScriptParse script = loadAutopilotScript(game.content().root(), level);
    EXPECT_EQ(script.error, "");
    HeadlessRide ride(game, level, 0);
    game.runFrames(1);
    Motorcycle_Controller* bike = Motorcycle_Controller::instance.get();
    if (!bike || !bike->rearWheel) {
        ADD_FAILURE() << "no bike";
        return {};
    }
    Transform* dustObject = bike->transform().find("RearWheelDust");
    ParticleSystem* dust = dustObject ? dustObject->gameObject().getComponent<ParticleSystem>() : nullptr;
    GameObject* track = game.engine().find("/Course/Track01");
    GroundDust* ground = track ? track->getComponent<GroundDust>() : nullptr;
    if (!dust || !ground) {
        ADD_FAILURE() << "no dust on the bike or no dust colour on the track";
        return {};
    }

    std::vector<DustFrame> frames;
    RiderControls held;
    size_t next = 0;
    while (ride.time() < seconds && !Motorcycle_Controller::crash) {
        for (; next < script.events.size() && script.events[next].time <= ride.time(); ++next) {
            const InputEvent& e = script.events[next];
            bool* control = e.button == "Throttle"      ? &held.throttle
                            : e.button == "Brake"       ? &held.brake
                            : e.button == "LeanBack"    ? &held.back
                            : e.button == "LeanForward" ? &held.forward
                                                        : nullptr;
            if (control) *control = e.press && !e.click;
        }
        ride.frame(held);

        Rigidbody& wheel = *bike->rearWheel;
        const Vec3 centre = wheel.transform().position();
        const float clearance = centre.y - 0.3f - surfaceAt(centre.x);
        DustFrame f;
        f.rolling =
            ride.view().rearDown && clearance < 0.05f && std::fabs(wheel.angularVelocity().z) * 0.3f > 2.0f;
        f.airborne = clearance > 0.3f;
        for (const Particle& p : dust->particles()) {
            if (p.age > kFrame * 1.01f) continue;
            ++f.newPuffs;
            if (!(p.tint == ground->color)) f.puffsOfTheGround = false;
        }
        frames.push_back(f);
    }
    return frames;
}

// The rear tyre throws dust while it rolls on the ground, in the ground's colour, and none while
// the bike flies over the jumps.
TEST_F(CourseDressingTest, TheRearTyreKicksUpDustOnTheGroundAndNoneInTheAir) {
    for (int level : {1, 4}) {
        SCOPED_TRACE(courseName(level));
        const std::vector<DustFrame> frames = rideWatchingDust(*game, level, 30.0);
        int rolling = 0, rollingPuffs = 0, airborne = 0, airbornePuffs = 0;
        bool coloured = true;
        for (const DustFrame& f : frames) {
            if (f.rolling) ++rolling, rollingPuffs += f.newPuffs;
            if (f.airborne) ++airborne, airbornePuffs += f.newPuffs;
            coloured = coloured && f.puffsOfTheGround;
        }
        ASSERT_GT(rolling, 600) << "the ride rolls for at least ten seconds";
        ASSERT_GT(airborne, 30) << "the ride flies for at least half a second";
        EXPECT_GT(rollingPuffs * 60.0 / rolling, 10.0) << "puffs a second while rolling";
        EXPECT_EQ(airbornePuffs, 0);
        EXPECT_TRUE(coloured);
    }
}

}  // namespace
}  // namespace rf
