// Flip counting: the arming band, back and front flips, the challenge time pop-up and the
// flip-target races.
#include "RidingTestRig.h"
#include "state/Keys.h"

namespace rf::test {
namespace {

// Turns the bike's body through scripted pitches, one frame each, and checks what the controller
// makes of them: the flip counters, the pop-up that shows and the stored flip total. SetUp gives
// the game manager its pop-ups, label and flip target before the bike is made. Tests that replay
// several rides on the same bike reset the state they compare before each ride.
class MotorcycleFlipTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each slot gets its own inactive object, so activeSelf later tells exactly which pop-up
        // was switched on.
        for (auto* slot : {&w.gm->frontFlip, &w.gm->backFlip, &w.gm->frontFlipT, &w.gm->backFlipT}) {
            GameObject& popup = w.object("popup", Vec3(0.0f), &popups.transform());
            popup.addComponent<AudioSource>();
            popup.setActive(false);
            *slot = popup.refAs<GameObject>();
        }
        w.gm->flipCounter = w.object("flipCounter").addComponent<Label>().refAs<Label>();
        w.lm->targetFlips = 4;
        bike = w.makeBike();
        // Kinematic, so physics cannot turn the body between frames and the pitch stays the one
        // ride() set.
        bike.body->setIsKinematic(true);
    }
    // Turns the body through the given pitches, one frame each.
    void ride(std::initializer_list<float> pitches) {
        for (float theta : pitches) {
            setPitch(*bike.body, theta);
            w.frames(1);
        }
    }
    bool shown(const Ref<GameObject>& o) { return o->activeSelf(); }

    RidingWorld w;
    // Must stay below w, because its initialiser already uses the world.
    GameObject& popups = w.object("FlipPopUps");
    TestBike bike;
};

struct FlipCase {
    const char* name;
    std::vector<float> pitches;
    int backFlips;
    int frontFlips;
};

TEST_F(MotorcycleFlipTest, CountsFlipsOnlyAfterTheBikeWasSeenUpsideDown) {
    // Only a pitch strictly between 210 and 220 arms a flip. In the first case 215 arms and 330
    // counts a back flip; in the fourth the bike steps from 205 to 225, so nothing counts.
    const FlipCase cases[] = {
        {"back flip", {0, 60, 120, 180, 215, 270, 330}, 1, 0},
        {"front flip", {0, 330, 270, 215, 150, 90, 20}, 0, 1},
        {"armed, turns back and lands below 30", {0, 90, 180, 215, 150, 60, 20}, 0, 1},
        {"turning faster than the band is not armed", {0, 90, 180, 205, 225, 270, 330, 10}, 0, 0},
        {"band edges 210 and 220 do not arm", {0, 210, 220, 330, 10}, 0, 0},
        {"two back flips in a row", {0, 215, 330, 100, 215, 340}, 2, 0},
    };
    for (const FlipCase& c : cases) {
        SCOPED_TRACE(c.name);
        w.gm->back_flips = w.gm->front_flips = 0;
        // A flip left armed by one case would otherwise be counted in the next.
        bike.mc->flip = false;
        for (float theta : c.pitches) ride({theta});
        EXPECT_EQ(w.gm->back_flips, c.backFlips);
        EXPECT_EQ(w.gm->front_flips, c.frontFlips);
        EXPECT_FALSE(bike.mc->flip);
    }
}

TEST_F(MotorcycleFlipTest, ABackFlipShowsTheBackFlipPopUpInFreeRide) {
    MenuManager::CurrentLevel = 5;
    ride({0, 215, 330});
    EXPECT_TRUE(shown(w.gm->backFlip));
    EXPECT_FALSE(shown(w.gm->frontFlip));
    EXPECT_FALSE(shown(w.gm->backFlipT));
}

TEST_F(MotorcycleFlipTest, ChallengeFlipsShowTheTimePopUpInsteadOfThePlainOne) {
    MenuManager::CurrentLevel = 41;
    GameManager::currentTimer = 5.0f;
    ride({0, 330, 215, 20});
    EXPECT_EQ(w.gm->front_flips, 1);
    EXPECT_FLOAT_EQ(GameManager::currentTimer, 9.0f);  // a time bonus per flip
    EXPECT_TRUE(shown(w.gm->frontFlipT));
    EXPECT_FALSE(shown(w.gm->backFlipT));
    EXPECT_FALSE(shown(w.gm->frontFlip));
    EXPECT_FALSE(shown(w.gm->backFlip));
}

TEST_F(MotorcycleFlipTest, FlipTargetRacesAddEachFlipToTheStoredCount) {
    struct Case {
        int level, race, expectedFlips;
    } cases[] = {{61, 6, 2}, {61, 8, 2}, {61, 3, 0}, {12, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("race " + std::to_string(c.race));
        MenuManager::CurrentLevel = c.level;
        MenuManager::CurrentLevelThirdMode = c.race;
        Store::setInt(keys::Flips, 0);
        // 215 arms and 330 counts a back flip, then 215 arms again and 20 counts a front flip: two
        // in all.
        ride({0, 215, 330, 100, 215, 20});
        EXPECT_EQ(Store::getInt(keys::Flips), c.expectedFlips);
        EXPECT_EQ(w.gm->flipCounter->text, std::to_string(c.expectedFlips) + "/4");
    }
}

}  // namespace
}  // namespace rf::test
