/*
 * Sends focus and pause changes through the engine and checks how the menu leaves and returns.
 * Leaving saves its running time, slows the clock, stops the music loop and removes the banners;
 * returning restores the clock at once and the audio half a second later. The last test feeds
 * touches to an input system to switch the frame-rate readout.
 */
#include "MenuFixture.h"
#include "platform/audio/AudioListener.h"
#include "platform/input/Input.h"
#include "platform/ui/Label.h"
#include "state/Keys.h"

namespace rf::testing {
namespace {

class MenuFocusTest : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        AudioListener::resetGlobals();
        run(1);  // Start, then the focus gain that comes with the launch
    }
    void TearDown() override {
        // The listener's pause flag is global and one test leaves it set, so it is cleared on both
        // sides of each test.
        AudioListener::resetGlobals();
        MenuFixture::TearDown();
    }
};

TEST_F(MenuFocusTest, TheLaunchFocusGainIsNotAReturn) {
    EXPECT_TRUE(menu->isFirstTime);
    EXPECT_FALSE(menu->isInvoking("ReturnedFromFocused"));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(called("_show_pelto_Banner:top"));
}

TEST_F(MenuFocusTest, LeavingAndReturning) {
    menu->christmasTime = 4000;
    music->setLoop(true);
    engine.setFocus(false);
    EXPECT_FLOAT_EQ(state::get(keys::ChristmasTimeRunning), 4000);
    EXPECT_FALSE(menu->isFirstTime);
    EXPECT_FALSE(music->loop());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0001f);
    EXPECT_TRUE(called("DesssssRelatedToSize"));
    EXPECT_TRUE(called("DessssBanner"));

    // The stored value is changed while away, so reading 3000 proves that the menu loads it again
    // instead of keeping its own 4000.
    state::set(keys::ChristmasTimeRunning, 3000.0f);
    MenuManager::soundonoff = false;
    engine.setFocus(true);
    EXPECT_FLOAT_EQ(menu->christmasTime, 3000);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // 22 frames are 0.44 s; the 5 that follow make 0.54 s, just past the delay.
    runSeconds(0.44);
    EXPECT_FALSE(music->loop()) << "audio comes back half a second after focus";
    runSeconds(0.1);
    EXPECT_TRUE(music->loop());
    EXPECT_TRUE(AudioListener::paused()) << "the sound switch is off";
}

TEST_F(MenuFocusTest, PausingCountsAsLosingFocus) {
    engine.setPaused(true);
    EXPECT_FALSE(menu->isFirstTime);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0001f);
    engine.setPaused(false);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(menu->isInvoking("ReturnedFromFocused"));
}

TEST_F(MenuFocusTest, BannerOnReturnDependsOnTheMenuAndExitPanels) {
    struct Case {
        bool menuShown, exitShown;
        std::vector<std::string> calls;
    };
    for (const Case& c :
         {Case{true, false, {"_show_pelto_Banner:top"}}, Case{true, true, {"_show_pelto_Banner:top"}},
          Case{false, false, {"_show_pelto_Banner:top"}},
          Case{false, true, {"hideBanner", "_show_pelto_Banner_according_deviceSize:topRight"}}}) {
        // Each case needs a loss before it can gain focus. The loss records ad calls of its own,
        // so the list is cleared only after it.
        engine.setFocus(false);
        mainPanel->setActive(c.menuShown);
        exitDialog->setActive(c.exitShown);
        menuads::clearCalls();
        engine.setFocus(true);
        // Compares the complete list, so an extra call or a wrong order fails too.
        EXPECT_EQ(menuads::calls(), c.calls) << c.menuShown << c.exitShown;
    }
}

TEST_F(MenuFocusTest, ThreeFingersFlipTheFrameRateReadoutEveryFrame) {
    auto input = std::make_shared<Input>(&engine);
    engine.addSystem(input);
    auto readout = engine.createObject("Fps", &menuObject->transform());
    menu->fpsCounterText = readout->addComponent<Label>().refAs<Label>();

    struct Case {
        int fingers, framesHeld;  // frames with the fingers down, the frame they lift included
        bool shown;
        bool realFingers = true;  // false: pointers that are not fingers (mouse, scripted presses)
    };
    // The readout starts shown and flips once a frame: three frames end hidden, four end shown.
    // Four fingers count as well; two fingers, or three pointers that are not fingers, change
    // nothing.
    for (Case c : {Case{3, 3, false}, Case{3, 4, true}, Case{4, 1, false}, Case{2, 3, true},
                   Case{3, 3, true, false}}) {
        readout->setActive(true);
        for (int f = 0; f < c.fingers; ++f)
            c.realFingers ? input->fingerDown(f, {100.0f + 50 * f, 100})
                          : input->touchDown(f, {100.0f + 50 * f, 100});
        // The lift is seen in the next frame, which still counts as held, so one frame fewer runs
        // here. The frames after it must not flip the readout again.
        run(c.framesHeld - 1);
        for (int f = 0; f < c.fingers; ++f) input->touchUp(f, {100.0f + 50 * f, 100});
        run(3);
        EXPECT_EQ(readout->activeSelf(), c.shown) << c.fingers << " fingers, " << c.framesHeld << " frames";
    }
}

}  // namespace
}  // namespace rf::testing
