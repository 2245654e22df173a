/*
 * Drives a UI button from keys, pad buttons, a pad axis and a finger, and checks the presses,
 * releases and clicks that result. The fixture puts one button with its binding on a canvas, and a
 * log attached to that button counts the events. Changes made on the input object show up when a
 * frame runs, so the button tests run a frame before they read the log. The preset lists are
 * checked on a binding that stands alone, without a frame.
 */
#include <gtest/gtest.h>

#include "platform/input/KeyBinding.h"
#include "platform/ui/UiTestKit.h"

namespace rf {
namespace {

using uitest::ButtonLog;
using uitest::UiWorld;

class InputKeyBinding : public testing::Test {
  protected:
    UiWorld w;
    // Each member below is built from the ones above it, so the declaration order has to stay.
    GameObject& canvas = w.canvas();
    Button& throttle = w.button(canvas, "Throttle", {1100, 100});
    KeyBinding& binding = throttle.gameObject().addComponent<KeyBinding>();
    ButtonLog log{throttle};

    void SetUp() override { binding.setPreset("throttle"); }
    // Runs one frame per change; tests that need several changes within one frame talk to w.input
    // directly.
    void key(Key k, bool down) {
        down ? w.input->pressKey(k) : w.input->releaseKey(k);
        w.frame();
    }
};

TEST_F(InputKeyBinding, KeyHoldsTheButtonWhileItIsHeld) {
    key(Key::Right, true);
    EXPECT_EQ(log.presses, 1);
    EXPECT_TRUE(throttle.isHeld());
    w.frame();
    w.frame();
    EXPECT_EQ(log.presses, 1);
    EXPECT_EQ(log.releases, 0);
    key(Key::Right, false);
    EXPECT_EQ(log.releases, 1);
    EXPECT_EQ(log.clicks, 1) << "letting go is a click, as a finger lifting on the button";
    EXPECT_FALSE(throttle.isHeld());
}

TEST_F(InputKeyBinding, SeveralKeysOnOneButtonActAsOneHolder) {
    key(Key::Right, true);
    key(Key::D, true);
    w.input->pressPadButton(PadButton::A);
    w.frame();
    EXPECT_EQ(log.presses, 1);
    key(Key::Right, false);
    w.input->releasePadButton(PadButton::A);
    w.frame();
    EXPECT_EQ(log.releases, 0) << "D is still down";
    key(Key::D, false);
    EXPECT_EQ(log.releases, 1);
}

TEST_F(InputKeyBinding, KeysAndFingersHoldTheSameButtonSideBySide) {
    key(Key::Right, true);
    w.ui->pointerDown(1, {1100, 620});
    w.frame();
    // The key and the finger count as separate holders, so each brings its own press, and letting
    // go of the key ends only its own share.
    EXPECT_EQ(log.presses, 2);
    key(Key::Right, false);
    EXPECT_EQ(log.releases, 1);
    EXPECT_TRUE(throttle.isHeld()) << "the finger still holds it";
}

TEST_F(InputKeyBinding, OnlyActiveInteractableButtonsRespond) {
    throttle.interactable = false;
    key(Key::Right, true);
    key(Key::Right, false);
    EXPECT_EQ(log.presses + log.releases + log.clicks, 0);

    throttle.interactable = true;
    throttle.gameObject().setActive(false);
    // The frame inside key() passes while the button is inactive, so the key is merely held, not
    // newly pressed, once the button is back. With no press made, the later key up reports no
    // release either.
    key(Key::Right, true);
    throttle.gameObject().setActive(true);
    w.frame();
    EXPECT_EQ(log.presses, 0) << "a key already down when the button appears does not press it";
    key(Key::Right, false);
    EXPECT_EQ(log.releases, 0);

    key(Key::Right, true);
    EXPECT_EQ(log.presses, 1);
    throttle.gameObject().setActive(false);  // hidden while held (the level hides its controls)
    key(Key::Right, false);
    throttle.gameObject().setActive(true);
    w.frame();
    EXPECT_EQ(log.releases, 0);
    EXPECT_FALSE(throttle.isHeld());
}

TEST_F(InputKeyBinding, TapBetweenFramesStillPressesAndReleases) {
    w.input->pressKey(Key::Right);
    w.input->releaseKey(Key::Right);
    w.frame();
    EXPECT_EQ(log.presses, 1);
    EXPECT_EQ(log.releases, 1);
    EXPECT_EQ(log.clicks, 1);
}

TEST_F(InputKeyBinding, TriggerAndPresetLists) {
    w.input->setPadAxis(PadAxis::RightTrigger, 0.9f);
    w.frame();
    EXPECT_TRUE(throttle.isHeld());
    w.input->setPadAxis(PadAxis::RightTrigger, 0.0f);
    w.frame();
    EXPECT_FALSE(throttle.isHeld());

    KeyBinding custom;
    // The preset fills only the gamepad list here, because keys already has an entry.
    custom.keys = {Key::L};
    custom.setPreset("brake");
    EXPECT_EQ(custom.keys, std::vector<Key>{Key::L}) << "keys given keep their place";
    EXPECT_EQ(custom.gamepad, (std::vector<PadButton>{PadButton::LeftTrigger, PadButton::B}));
    EXPECT_THROW(custom.setPreset("wheelie"), std::invalid_argument);
}

TEST_F(InputKeyBinding, PressesAreReportedForTheRideRecorder) {
    std::vector<std::string> seen;
    w.ui->addPressObserver(
        [&](const GameObject& b, bool down) { seen.push_back((down ? "press " : "release ") + b.path()); });
    key(Key::Right, true);
    key(Key::Right, false);
    w.ui->clickButton("Canvas/Throttle");
    w.frame();
    // The list below stays at four entries: a key on a button that is not interactable reaches no
    // observer.
    throttle.interactable = false;
    key(Key::Right, true);
    EXPECT_EQ(seen, (std::vector<std::string>{"press Canvas/Throttle", "release Canvas/Throttle",
                                              "press Canvas/Throttle", "release Canvas/Throttle"}));
}

}  // namespace
}  // namespace rf
