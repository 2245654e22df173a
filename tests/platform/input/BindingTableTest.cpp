/*
 * Checks that controls follow the input's binding table, and that stick directions act as pad
 * buttons. Each of these tests presses inputs and then steps a frame, as presses and releases
 * count only from the next frame. Tests with a bare Input call beginFrame themselves, while the
 * button test steps a whole UI world.
 */
#include <gtest/gtest.h>

#include "platform/input/KeyBinding.h"
#include "platform/ui/UiTestKit.h"

namespace rf {
namespace {

using uitest::ButtonLog;
using uitest::UiWorld;

// A preset button answers to whatever the input's table binds to its control, from the next
// frame on; lists given in content keep their own keys.
TEST(InputBindingTable, APresetButtonFollowsTheRebindingAtOnce) {
    UiWorld w;
    Button& throttle = w.button(w.canvas(), "Throttle", {1100, 100});
    throttle.gameObject().addComponent<KeyBinding>().setPreset("throttle");
    Button& fixed = w.button(w.canvas(), "Fixed", {100, 100});
    KeyBinding& own = fixed.gameObject().addComponent<KeyBinding>();
    // Keys set directly outrank the preset, even though setPreset is called after them.
    own.keys = {Key::Right};
    own.setPreset("brake");
    ButtonLog throttleLog{throttle}, fixedLog{fixed};

    // The first list holds keys and the second pad buttons. Setting a control replaces its former
    // bindings, so Right stops working.
    w.input->bindings().set("throttle", {{Key::L}, {PadButton::X}});
    w.input->pressKey(Key::Right);
    w.frame();
    EXPECT_EQ(throttleLog.presses, 0) << "Right no longer drives the throttle";
    EXPECT_EQ(fixedLog.presses, 1) << "a button with its own keys keeps them";
    w.input->pressKey(Key::L);
    w.input->pressPadButton(PadButton::X);
    w.frame();
    EXPECT_TRUE(throttle.isHeld());
    w.input->releaseKey(Key::L);
    w.input->releasePadButton(PadButton::X);
    w.frame();
    // Key and pad button were held together and let go together, so they make one click and not
    // two.
    EXPECT_EQ(throttleLog.clicks, 1);

    w.input->bindings().resetToDefaults();
    w.input->pressKey(Key::D);
    w.frame();
    EXPECT_TRUE(throttle.isHeld()) << "back to the default keys";
    EXPECT_THROW(w.input->bindings().set("wheelie", {}), std::invalid_argument);
}

TEST(InputBindingTable, TiltKeysFollowTheLeanBindings) {
    Input in;
    in.bindings().set("leanForward", {{Key::I}, {}});
    in.bindings().set("leanBack", {{Key::K}, {}});
    in.pressKey(Key::Up);
    in.beginFrame();
    EXPECT_EQ(in.tiltX(), 0.0f) << "Up was rebound away";
    in.pressKey(Key::I);
    in.beginFrame();
    EXPECT_EQ(in.tiltX(), 1.0f);
    // Both changes fall in one frame, so the tilt goes straight from 1 to -1.
    in.releaseKey(Key::I);
    in.pressKey(Key::K);
    in.beginFrame();
    EXPECT_EQ(in.tiltX(), -1.0f);
}

// Each stick direction is a button pressed past half travel and let go below 0.4.
TEST(InputGamepad, StickDirectionsActAsButtons) {
    Input in;
    struct Step {
        PadAxis axis;
        float value;
        PadButton button;
        bool held;
    };
    // The rows run in order on one Input and depend on the state before them: 0.45 on the way up
    // isn't a press, but 0.42 after 0.7 still holds, as it's above 0.4.
    const Step steps[] = {
        {PadAxis::LeftX, 0.45f, PadButton::LeftStickRight, false},
        {PadAxis::LeftX, 0.7f, PadButton::LeftStickRight, true},
        {PadAxis::LeftX, 0.42f, PadButton::LeftStickRight, true},
        {PadAxis::LeftX, -0.8f, PadButton::LeftStickRight, false},
        {PadAxis::LeftX, -0.8f, PadButton::LeftStickLeft, true},
        {PadAxis::LeftY, -0.9f, PadButton::LeftStickUp, true},  // pad y runs down
        {PadAxis::LeftY, 0.9f, PadButton::LeftStickUp, false},
        {PadAxis::LeftY, 0.9f, PadButton::LeftStickDown, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(padButtonName(s.button) + " at " + std::to_string(s.value));
        in.setPadAxis(s.axis, s.value);
        in.beginFrame();
        EXPECT_EQ(in.padButton(s.button), s.held);
    }
    // LeftX is still at -0.8 from the rows above, so the left direction has something to release.
    in.disconnectPad(0);
    in.beginFrame();
    EXPECT_TRUE(in.padButtonUp(PadButton::LeftStickLeft)) << "unplugging lets the stick go";
}

TEST(InputKeys, LabelsForThePlayer) {
    EXPECT_EQ(keyLabel(Key::Right), "RIGHT");
    EXPECT_EQ(keyLabel(Key::LeftShift), "LEFT SHIFT");
    EXPECT_EQ(keyLabel(Key::F12), "F12");
    EXPECT_EQ(keyLabel(Key::Num7), "7");
    EXPECT_EQ(padButtonLabel(PadButton::RightTrigger), "RT");
    EXPECT_EQ(padButtonLabel(PadButton::LeftStickUp), "STICK UP");
    // Catches a button that was added without a label.
    for (size_t i = 0; i < kPadButtonCount; ++i)
        EXPECT_FALSE(padButtonLabel(static_cast<PadButton>(i)).empty()) << i;
}

}  // namespace
}  // namespace rf
