// The set pieces of the fourth free-ride page (levels 31-40), ridden as play rides them: each
// course's autopilot script from the start to the finish (or a challenge's within its clock), with
// a watch on what the pieces did on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/GameRuntime.h"
#include "game/RideRunner.h"
#include "game/ShippedRide.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "riding/Motorcycle_Controller.h"
#include "scripting/hazards/PhysicalProps.h"
#include "state/Statics.h"

namespace rf {
namespace {

// One watched object: where it started, how far it went down, up and along, whether it showed.
struct Track {
    // Borrowed from the scene and not owned, so it is good only while the game runs. It stays null
    // only in the default Track that only() returns for an empty list.
    GameObject* object = nullptr;
    Vec3 first{0.0f};
    // The two heights are in world space, but furthest is a distance along +x from the start and
    // never drops below 0. A piece starting at y = 4 that peaks at 30 has climbed highest -
    // first.y = 26.
    float lowest = 0.0f, highest = 0.0f, furthest = 0.0f;
    bool everShown = false;
};

// Every object of the course whose name starts with one of `prefixes`, under the set pieces,
// followed through the ride from its first physics step.
class PieceWatch : public EngineSystem {
  public:
    PieceWatch(Engine& engine, std::vector<std::string> prefixes)
        : engine_(engine), prefixes_(std::move(prefixes)) {}

    void fixedStep(double) override {
        // The search happens once, on the first physics step. If /SetPieces is absent then, tracks
        // stays empty for the whole ride, and pieces added later are not followed.
        if (!armed_) {
            armed_ = true;
            if (GameObject* pieces = engine_.find("/SetPieces")) collect(pieces->transform());
        }
        for (Track& t : tracks) {
            const Vec3 p = t.object->transform().position();
            t.lowest = std::min(t.lowest, p.y);
            t.highest = std::max(t.highest, p.y);
            t.furthest = std::max(t.furthest, p.x - t.first.x);
            // Latches on once seen. activeInHierarchy also needs the parents active, so a piece
            // under a hidden parent does not count as shown.
            t.everShown = t.everShown || t.object->activeInHierarchy();
        }
    }

    // Returns copies of the records, though their object pointers still lead to the live pieces,
    // so a check can read both the history and the end state.
    std::vector<Track> named(const std::string& prefix) const {
        std::vector<Track> out;
        for (const Track& t : tracks)
            if (t.object->name.rfind(prefix, 0) == 0) out.push_back(t);
        return out;
    }

    std::vector<Track> tracks;

  private:
    // Tests the descendants of node, not node itself, and goes down through matched children too,
    // so a piece nested in another gets its own record.
    void collect(Transform& node) {
        for (const auto& child : node.children()) {
            for (const std::string& prefix : prefixes_) {
                if (child->name.rfind(prefix, 0) != 0) continue;
                const Vec3 p = child->transform().position();
                // Both heights start from the real position. Left at 0, a piece that stays at y =
                // 12 would report a lowest of 0.
                tracks.push_back({child.get(), p, p.y, p.y, 0.0f, false});
                // One record per object, even if two prefixes fit its name. This leaves only the
                // prefix loop, so the children are still searched.
                break;
            }
            collect(child->transform());
        }
    }

    Engine& engine_;
    std::vector<std::string> prefixes_;
    bool armed_ = false;
};

struct PageCase {
    GameMode mode;
    int level;
    const char* what;
    std::vector<std::string> watched;
    std::function<void(const PieceWatch&)> check;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PageCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const PageCase& c, std::ostream* os) {
    *os << (c.mode == GameMode::Challenge ? "challenge " : "level ") << c.level << ": " << c.what;
}

class ImpossibleCourses : public ::testing::TestWithParam<PageCase> {
  protected:
    // Runs after the test body has returned and its local game is destroyed, so nothing still
    // riding sees the statics reset.
    void TearDown() override {
        resetAllStatics();
        PhysicsSettings::global().reset();
    }
};

TEST_P(ImpossibleCourses, SetPiecesDoTheirWorkOnTheRecordedRide) {
    const PageCase& c = GetParam();
    GameRuntime game(GameRuntime::Options::offline(3));
    ASSERT_EQ(game.contentError(), "");
    auto watch = std::make_shared<PieceWatch>(game.engine(), c.watched);
    // Added before the ride starts, so that the pieces are recorded where they stood on the first
    // step.
    game.engine().addSystem(watch);
    const RideOutcome outcome = testing_support::rideShippedScript(game, c.mode, c.level);
    // A ride that did not finish stops here, because the end states the checks read would mean
    // nothing.
    ASSERT_EQ(outcome.result, RideOutcome::Result::Finished) << outcome.toJson();
    c.check(*watch);
}

// Uses EXPECT because ASSERT cannot return from a non-void function. Callers must therefore test
// object for null before using it.
Track only(const std::vector<Track>& tracks) {
    EXPECT_EQ(tracks.size(), 1u);
    return tracks.empty() ? Track{} : tracks.front();
}

const PageCase kCases[] = {
    {GameMode::FreeRide,
     31,
     "the helicopter shows the bike it brought, hands it over and flies off",
     {"DeliveryHelicopter", "Bike0"},
     [](const PieceWatch& w) {
         const Track heli = only(w.named("DeliveryHelicopter"));
         ASSERT_TRUE(heli.object);
         EXPECT_GT(heli.highest - heli.first.y, 20.0f) << "it climbed away";
         std::vector<Track> models = w.named("Bike0");
         // The prefix also picks up longer names that begin with Bike0, so only exact matches are
         // kept before asking for a single one.
         models.erase(std::remove_if(models.begin(), models.end(),
                                     [](const Track& t) { return t.object->name != "Bike0"; }),
                      models.end());
         const Track model = only(models);
         ASSERT_TRUE(model.object);
         EXPECT_TRUE(model.everShown) << "the first bike's model hung in the sling";
         // Read after the ride, while everShown covers the time during it. Together they show the
         // model was visible and then switched off by its own flag, not by a hidden parent.
         EXPECT_FALSE(model.object->activeSelf()) << "and went at the hand-over";
     }},
    {GameMode::FreeRide,
     32,
     "the hoists haul their loads up as the rider passes",
     {"Hoist"},
     [](const PieceWatch& w) {
         int hauled = 0;
         for (const Track& hoist : w.named("Hoist")) {
             // The triggers share the prefix but have no load to measure.
             if (hoist.object->name.find("Trigger") != std::string::npos) continue;
             const Transform* load = hoist.object->transform().find("Load");
             ASSERT_TRUE(load);
             // The comparison adds 1 or 0. The height is local to the hoist, so where the hoist
             // stands in the course does not matter.
             hauled += load->localPosition().y > 5.0f;
         }
         EXPECT_EQ(hauled, 3);
     }},
    {GameMode::FreeRide,
     34,
     "the bridge over the trench falls and carries the bike down with it",
     {"SkyBridge"},
     [](const PieceWatch& w) {
         const Track bridge = only(w.named("SkyBridge"));
         ASSERT_TRUE(bridge.object);
         GameObject& deck = bridge.object->transform().child(0).gameObject();
         auto* falling = deck.getComponent<Level8BridgeFalling>();
         ASSERT_TRUE(falling);
         EXPECT_TRUE(falling->rig->useGravity());
         EXPECT_TRUE(deck.getComponent<BoxCollider>()->enabled()) << "on level 34 it stays solid";
         // Compares the deck's final height with the starting height of its parent. A bridge that
         // started at y = 10 needs its deck below 7.5.
         EXPECT_LT(deck.transform().position().y, bridge.first.y - 2.5f) << "down on the trench floor";
     }},
    {GameMode::Challenge,
     4,
     "on the same scene the challenge's bridge gives way and the bike drops through",
     {"SkyBridge"},
     [](const PieceWatch& w) {
         const Track bridge = only(w.named("SkyBridge"));
         ASSERT_TRUE(bridge.object);
         GameObject& deck = bridge.object->transform().child(0).gameObject();
         // The opposite of the level 34 case: here the deck's collider must end up disabled, so it
         // no longer carries the bike.
         EXPECT_FALSE(deck.getComponent<BoxCollider>()->enabled());
     }},
    {GameMode::FreeRide,
     33,
     "the finish holds the bike on the line",
     {},
     [](const PieceWatch&) {
         Motorcycle_Controller* bike = Motorcycle_Controller::instance.get();
         ASSERT_TRUE(bike);
         const auto held = bike->body->constraints();
         // Masking first lets other constraint flags be set as well without failing the check.
         EXPECT_TRUE((held & RigidbodyConstraints::FreezePositionX) == RigidbodyConstraints::FreezePositionX);
     }},
    {GameMode::FreeRide,
     39,
     "the cable cars run along their cables as the rider passes",
     {"Gondola"},
     [](const PieceWatch& w) {
         const std::vector<Track> gondolas = w.named("Gondola");
         int ran = 0;
         for (const Track& g : gondolas) {
             if (g.object->name.find("Trigger") != std::string::npos) continue;
             const Transform* car = g.object->transform().find("Car");
             ASSERT_TRUE(car);
             // Distance along the gondola's own x axis at the end of the ride, so a car that ran
             // out and came back would not count.
             ran += car->localPosition().x > 50.0f;
         }
         EXPECT_EQ(ran, 2);
     }},
};

// Cases are named by their index in kCases, 0 to 5, so inserting one in the middle renumbers those
// after it.
INSTANTIATE_TEST_SUITE_P(PageFour, ImpossibleCourses, ::testing::ValuesIn(kCases));

}  // namespace
}  // namespace rf
