#include <gtest/gtest.h>

#include <set>

#include "level/LevelTestKit.h"
#include "platform/input/KeyBinding.h"
#include "platform/ui/TouchControlsFade.h"
#include "platform/ui/UiImage.h"

namespace rf {
namespace {

using leveltest::LevelSetup;
using leveltest::LevelWorld;

struct LevelCanvasTemplate : testing::Test {
    LevelWorld w;
    void SetUp() override {
        w.useContentCanvas();
        w.start(LevelSetup::freeRide(4));
    }
    void tap(Key key) {
        w.input->pressKey(key);
        w.frames(1);
        w.input->releaseKey(key);
        w.frames(1);
    }
};

TEST_F(LevelCanvasTemplate, EveryFieldTheLevelDrivesIsConnected) {
    GameManager& g = w.gm();
    for (const Ref<GameObject>* o : {&g.HUDPanel,           &g.LevelPausePanel, &g.LevelFailedPanel,
                                     &g.LevelCompletepanel, &g.contract,        &g.flipInformationPanel,
                                     &g.rateUsPanelShow,    &g.go_321,          &g.loading,
                                     &g.staticAdComp,       &g.throttleButton,  &g.brakeButton,
                                     &g.leftButton,         &g.rightButton,     &g.leftRightButton,
                                     &g.jumpButton,         &g.pauseButton,     &g.frontFlip,
                                     &g.backFlip,           &g.frontFlipT,      &g.backFlipT,
                                     &g.BorderImage,        &g.starfx,          &g.blankStarFX})
        EXPECT_TRUE(*o);
    for (const Ref<Slider>* s :
         {&g.playerDirection, &g.checkpoint1, &g.checkpoint5, &g.AI_PlayerDirection, &g.AI_checkpoint3})
        EXPECT_TRUE(*s);
    EXPECT_TRUE(g.currentTimeText && g.flipCounter && g.LevelCounter && g.TotalCoinsText && g.UseCoinsText);
    EXPECT_EQ(g.contractGoals.size(), 5u);
    EXPECT_GE(g.contractGoalsString.size(), 15u);
    EXPECT_GE(g.LeveL_Reward.size(), 48u);
    EXPECT_EQ(g.offStar.size(), 6u);
    EXPECT_EQ(g.checkPointGreen.size(), 5u);
    EXPECT_GE(g.LevelFailedPanel->transform().childCount(), 6u);
    // The clock carries the warning sound; its frame pulses.
    EXPECT_NE(g.currentTimeText->gameObject().getComponent<AudioSource>(), nullptr);
    EXPECT_NE(g.currentTimeText->gameObject().parentObject()->getComponent<Animator>(), nullptr);
    // A checkpoint marker's icon is the image on child 0 of its child 2.
    EXPECT_NE(g.checkpoint2->transform().child(2).child(0).gameObject().getComponent<UiImage>(), nullptr);
    // The opponent's bar is switched on by the level only in race levels.
    EXPECT_FALSE(g.AI_PlayerDirection->gameObject().parentObject()->activeSelf());
    EXPECT_EQ(g.LevelCounter->text, "Level 4");
    EXPECT_TRUE(LevelWorld::showing(g.HUDPanel));
}

TEST_F(LevelCanvasTemplate, KeysHoldTheDrivingButtonsLikeAFinger) {
    GameManager& g = w.gm();
    struct Case {
        Key key;
        bool GameManager::*flag;
    };
    for (const Case& c :
         {Case{Key::Right, &GameManager::isThrottleforward}, Case{Key::D, &GameManager::isThrottleforward},
          Case{Key::Left, &GameManager::isBrakebackward}, Case{Key::A, &GameManager::isBrakebackward},
          Case{Key::Up, &GameManager::isRightside}, Case{Key::W, &GameManager::isRightside},
          Case{Key::Down, &GameManager::isleftside}, Case{Key::S, &GameManager::isleftside}}) {
        SCOPED_TRACE(keyName(c.key));
        w.input->pressKey(c.key);
        w.frames(1);
        EXPECT_TRUE(g.*c.flag);
        w.frames(5);
        EXPECT_TRUE(g.*c.flag);
        w.input->releaseKey(c.key);
        w.frames(1);
        EXPECT_FALSE(g.*c.flag);
    }
    // The first throttle starts the free-ride clock.
    EXPECT_FALSE(g.isCompleted);
}

// The frame-rate read-out comes with three real fingers only, and shows the measured rate:
// keys, the mouse and scripted presses holding three controls at once are no gesture.
TEST_F(LevelCanvasTemplate, FrameRateReadoutNeedsThreeFingersAndShowsTheMeasuredRate) {
    GameManager& g = w.gm();
    GameObject& readout = g.fpsCounterText->gameObject();
    ASSERT_FALSE(readout.activeSelf());
    // Keys, the mouse and scripted presses: three pointers and three keys, but no finger.
    for (Key k : {Key::Right, Key::Up, Key::Space}) w.input->pressKey(k);
    for (int p = 1; p <= 3; ++p) w.input->touchDown(p, {200.0f * p, 600});
    w.frames(3);
    EXPECT_FALSE(readout.activeSelf()) << "held keys, the mouse and scripts are not fingers";
    for (Key k : {Key::Right, Key::Up, Key::Space}) w.input->releaseKey(k);
    for (int p = 1; p <= 3; ++p) w.input->touchUp(p, {200.0f * p, 600});
    w.frames(1);

    // The read-out flips in every frame three fingers touch, the frame they lift included: three.
    for (int f = 0; f < 3; ++f) w.input->fingerDown(10 + f, {100.0f + 60 * f, 300});
    w.frames(2);
    for (int f = 0; f < 3; ++f) w.input->touchUp(10 + f, {100.0f + 60 * f, 300});
    w.frames(1);
    ASSERT_TRUE(readout.activeSelf());
    w.frames(300);
    EXPECT_NE(g.fpsCounterText->text.find(" fps"), std::string::npos) << g.fpsCounterText->text;
    EXPECT_NE(g.fpsCounterText->text, "60 fps") << "a measured rate, not a fixed text";
}

// Once the keys drive the bike the on-screen controls step aside to small see-through hints in
// their corners; the next touch or click brings them back. They work all the while.
TEST_F(LevelCanvasTemplate, OnScreenControlsFadeForTheKeysAndReturnOnAClick) {
    GameManager& g = w.gm();
    GameObject* throttle = w.engine.find("HUDPanel/Throttle");
    ASSERT_TRUE(throttle);
    auto* fade = throttle->getComponent<TouchControlsFade>();
    ASSERT_TRUE(fade);
    const float fullAlpha = throttle->getComponent<UiImage>()->color.a;

    w.input->pressKey(Key::Right);
    w.frames(30);
    EXPECT_TRUE(g.isThrottleforward) << "a faded control still drives";
    EXPECT_FLOAT_EQ(fade->faded(), 1.0f);
    EXPECT_LT(throttle->transform().localScale().x, 0.5f);
    EXPECT_LT(throttle->getComponent<UiImage>()->color.a, fullAlpha * 0.5f);
    w.input->releaseKey(Key::Right);
    w.frames(1);

    w.input->touchDown(1, {640, 100});
    w.frames(1);
    w.input->touchUp(1, {640, 100});
    w.frames(30);
    EXPECT_FLOAT_EQ(fade->faded(), 0.0f);
    EXPECT_FLOAT_EQ(throttle->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(throttle->getComponent<UiImage>()->color.a, fullAlpha);
}

TEST_F(LevelCanvasTemplate, PauseKeyAndBackKeyPauseAndTheBackKeyResumes) {
    GameManager& g = w.gm();
    tap(Key::P);
    EXPECT_TRUE(LevelWorld::showing(g.LevelPausePanel));
    EXPECT_FALSE(LevelWorld::showing(g.HUDPanel));
    tap(Key::Escape);
    EXPECT_FALSE(LevelWorld::showing(g.LevelPausePanel));
    EXPECT_TRUE(LevelWorld::showing(g.HUDPanel));
    tap(Key::Escape);
    EXPECT_TRUE(LevelWorld::showing(g.LevelPausePanel));
}

TEST_F(LevelCanvasTemplate, HiddenControlsIgnoreTheirKeys) {
    GameManager& g = w.gm();
    g.HideControls();
    w.input->pressKey(Key::Right);
    w.frames(2);
    EXPECT_FALSE(g.isThrottleforward);
    w.input->releaseKey(Key::Right);
    w.frames(1);
}

// A crash before the first checkpoint brings up the fail panel; its three promotion slots show
// three different pictures of the game, not blank tiles.
TEST_F(LevelCanvasTemplate, FailPanelPromotionSlotsShowThreeDifferentPictures) {
    GameManager& g = w.gm();
    g.WaitForSeondsssFail();  // as the rider's crash reports it in level 4
    w.run(3.1);
    ASSERT_TRUE(LevelWorld::showing(g.LevelFailedPanel));
    std::set<const Image*> pictures;
    for (const auto* group : {&g.patchIcons, &g.patchicons1, &g.patchIcons2}) {
        for (const Ref<GameObject>& icon : *group) {
            if (!LevelWorld::showing(icon)) continue;
            const UiImage& image = *icon->getComponent<UiImage>();
            ASSERT_TRUE(image.image()) << icon->name;
            std::set<uint32_t> colours;
            const std::vector<uint8_t>& px = image.image()->rgba;
            for (size_t i = 0; i + 3 < px.size(); i += 4)
                if (px[i + 3] == 255) colours.insert(px[i] << 16 | px[i + 1] << 8 | px[i + 2]);
            EXPECT_GT(colours.size(), 20u) << icon->name << " is a flat tile";
            pictures.insert(image.image().get());
        }
    }
    EXPECT_EQ(pictures.size(), 3u);
}

}  // namespace
}  // namespace rf
