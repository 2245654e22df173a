// Checkpoints: the respawn point, the HUD markers, the crash counter and the analytics events.
#include "RidingTestRig.h"
#include "riding/Checkpoint.h"

namespace rf::test {
namespace {

// Builds gates by hand and passes them by calling their trigger handler, then reads the respawn
// statics, the HUD markers and the recorded events.
class CheckpointTest : public ::testing::Test {
  protected:
    void SetUp() override {
        w.addHudMarkers();
        bike = w.makeBike();
    }
    // `cp` and the marker reference are set before any frame runs, so the checkpoint's start
    // already sees them.
    Checkpoint& gate(int cp, const Vec3& at) {
        GameObject& g = w.object("Checkpoint" + std::to_string(cp), at);
        g.tag = "Checkpoint";
        g.addComponent<BoxCollider>().setIsTrigger(true);
        GameObject& flag = w.object("Flag", at, &g.transform());
        MeshRenderer& marker = flag.addComponent<MeshRenderer>();
        Checkpoint& c = g.addComponent<Checkpoint>();
        c.cp = cp;
        c.objectToChangeColor = marker.refAs<MeshRenderer>();
        return c;
    }
    // Uses the body's collider, since a wheel's doesn't count as a pass.
    void pass(Checkpoint& c) { c.OnTriggerEnter(*bike.body->gameObject().getComponent<Collider>()); }
    // k runs from 1 to 5; any other value would index outside the array.
    bool markerGreen(int k) {
        Ref<Slider>* markers[5] = {&w.gm->checkpoint1, &w.gm->checkpoint2, &w.gm->checkpoint3,
                                   &w.gm->checkpoint4, &w.gm->checkpoint5};
        // The colour is on the image at child 2, child 0 of the slider, so a change to that
        // hierarchy breaks this lookup.
        GameObject& s = (*markers[k - 1])->gameObject();
        return s.transform().child(2).child(0).gameObject().getComponent<UiImage>()->color ==
               Color{0, 1, 0, 1};
    }
    // Keeps the order of sending, so comparing the list also catches missing, repeated or swapped
    // events.
    std::vector<std::string> eventNames() {
        std::vector<std::string> out;
        for (const AnalyticsEvent& e : w.analytics().events()) out.push_back(e.name);
        return out;
    }

    RidingWorld w;
    TestBike bike;
};

TEST_F(CheckpointTest, PassingCheckpointThreeFirstMarksOneToThree) {
    MenuManager::CurrentLevel = 7;
    GameManager::jungleFreeRevive = 2;
    Checkpoint& c = gate(3, Vec3(120, 4, 0));
    w.frames(1);
    // The last checkpoint is still 0, so passing the third fills in the skipped ones: markers 1 to
    // 3 turn green and three events go out in order.
    pass(c);
    EXPECT_EQ(GameManager::lastPointPosition, Vec3(120, 4, 0));
    EXPECT_EQ(Checkpoint::lastCheckPoint, 3);
    EXPECT_EQ(GameManager::jungleFreeRevive, 0);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(markerGreen(k), k <= 3) << "marker " << k;
    EXPECT_EQ(c.objectToChangeColor->material().color, c.activatedColor);
    EXPECT_EQ(eventNames(),
              (std::vector<std::string>{"checkpoint_V67_1", "checkpoint_V67_2", "checkpoint_V67_3"}));
    EXPECT_EQ(w.analytics().last("checkpoint_V67_3")->params.at("level_index"), AnalyticsValue(7));
}

TEST_F(CheckpointTest, CheckpointZeroOnlyStoresTheRespawnPoint) {
    GameManager::jungleFreeRevive = 2;
    // Preset to 1 so that a checkpoint 0 which wrote its own number would be noticed.
    Checkpoint::lastCheckPoint = 1;
    Checkpoint& c = gate(0, Vec3(40, 1, 0));
    w.frames(1);
    pass(c);
    EXPECT_EQ(GameManager::lastPointPosition, Vec3(40, 1, 0));
    EXPECT_EQ(c.objectToChangeColor->material().color, c.activatedColor);
    EXPECT_EQ(Checkpoint::lastCheckPoint, 1);
    EXPECT_EQ(GameManager::jungleFreeRevive, 2);
    EXPECT_FALSE(markerGreen(1));
    EXPECT_TRUE(eventNames().empty());
}

TEST_F(CheckpointTest, ChallengeEventsCarryTheModeSuffixAndTheChallengeLevel) {
    MenuManager::CurrentLevel = 41;
    MenuManager::CurrentLevelSecondMode = 9;
    Checkpoint& c = gate(2, Vec3(60, 0, 0));
    w.frames(1);
    pass(c);
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"checkpoint_V67_1_mode2", "checkpoint_V67_2_mode2"}));
    // The index is the second mode's level, 9, and not the 41 in CurrentLevel.
    EXPECT_EQ(w.analytics().last("checkpoint_V67_2_mode2")->params.at("level_index"), AnalyticsValue(9));
}

TEST_F(CheckpointTest, OnlyTheTaggedColliderFires) {
    Checkpoint& c = gate(1, Vec3(30, 0, 0));
    w.frames(1);
    c.OnTriggerEnter(*bike.frontWheel->gameObject().getComponent<Collider>());  // "tyre"
    EXPECT_EQ(Checkpoint::lastCheckPoint, 0);
    EXPECT_EQ(GameManager::lastPointPosition, Vec3(0.0f));
}

TEST_F(CheckpointTest, AfterARespawnFromLevelTwentyTheRestartCheckpointIsShownPassed) {
    struct Case {
        int level, cp;
        bool closed;
    } cases[] = {{20, 2, true}, {33, 2, true}, {19, 2, false}, {25, 3, false}};
    // The collider closes only when the gate is the last checkpoint and the level is at least 20:
    // level 19 is just below, and in level 25 gate 3 isn't the last one.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.level * 10 + k.cp);
        // The statics are set again in every row before its gate starts, because the gate decides
        // in its first frame.
        GameManager::isRespawn = true;
        Checkpoint::lastCheckPoint = 2;
        MenuManager::CurrentLevel = k.level;
        Checkpoint& c = gate(k.cp, Vec3(80, 0, 0));
        w.frames(1);
        EXPECT_EQ(!c.gameObject().getComponent<BoxCollider>()->enabled(), k.closed);
    }
}

TEST_F(CheckpointTest, LevelEventsNameTheLevel) {
    MenuManager::CurrentLevel = 14;
    Checkpoint& c = gate(1, Vec3(10, 0, 0));
    // Called directly, without a gate being passed, so no checkpoint events mix in.
    c.LevelStartFunnelInitilize();
    c.LevelCompleteFunnelInitilize();
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"start45", "complete45"}));
    EXPECT_EQ(w.analytics().last("complete45")->params.at("level_index"), AnalyticsValue(14));
}

}  // namespace
}  // namespace rf::test
