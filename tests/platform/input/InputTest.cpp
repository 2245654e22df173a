/*
 * Checks how raw key, pad, touch and tilt reports become the state a game frame sees. Reports are
 * collected as they come in and take effect at the next beginFrame, which also clears the
 * one-frame edges of the frame before. A typical test therefore reports, steps, then looks, on an
 * Input of its own. The last one lets an engine do the stepping.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"

namespace rf {
namespace {

TEST(InputKeys, DownAndUpLastOneFrameHeldLastsUntilReleased) {
    Input in;
    in.pressKey(Key::Right);
    EXPECT_FALSE(in.key(Key::Right)) << "input takes effect at the next frame";
    in.beginFrame();
    EXPECT_TRUE(in.key(Key::Right));
    EXPECT_TRUE(in.keyDown(Key::Right));
    // The key is already held, so a second press makes no new down edge.
    in.pressKey(Key::Right);  // a repeat
    in.beginFrame();
    EXPECT_TRUE(in.key(Key::Right));
    EXPECT_FALSE(in.keyDown(Key::Right));
    in.releaseKey(Key::Right);
    in.beginFrame();
    EXPECT_FALSE(in.key(Key::Right));
    EXPECT_TRUE(in.keyUp(Key::Right));
    in.beginFrame();
    EXPECT_FALSE(in.keyUp(Key::Right));

    // Tapped between two frames: that frame sees both edges and nothing held.
    in.pressKey(Key::Space);
    in.releaseKey(Key::Space);
    in.beginFrame();
    EXPECT_TRUE(in.keyDown(Key::Space));
    EXPECT_TRUE(in.keyUp(Key::Space));
    EXPECT_FALSE(in.key(Key::Space));
}

TEST(InputKeys, NamesRoundTrip) {
    // The casts need the enumerators to run from 0 without gaps up to the count.
    for (size_t i = 0; i < kKeyCount; ++i)
        EXPECT_EQ(keyFromName(keyName(static_cast<Key>(i))), static_cast<Key>(i));
    for (size_t i = 0; i < kPadButtonCount; ++i)
        EXPECT_EQ(padButtonFromName(padButtonName(static_cast<PadButton>(i))), static_cast<PadButton>(i));
    EXPECT_EQ(keyFromName("Enter"), Key::Return);
    // Matching is case-sensitive, and an unknown name gives an empty optional rather than a
    // default key.
    EXPECT_FALSE(keyFromName("right").has_value());
    EXPECT_FALSE(padButtonFromName("").has_value());
}

TEST(InputKeys, BackKeyIsEscapeOrTheGamepadBack) {
    Input in;
    in.pressKey(Key::Escape);
    in.beginFrame();
    EXPECT_TRUE(in.backKeyDown());
    in.beginFrame();
    EXPECT_FALSE(in.backKeyDown()) << "once per press";
    // Escape is still down here, so the new edge comes from the pad alone.
    in.pressPadButton(PadButton::Back);
    in.beginFrame();
    EXPECT_TRUE(in.backKeyDown());
}

TEST(InputGamepad, TriggersActAsButtonsWithSomeSlack) {
    Input in;
    struct Step {
        float trigger;
        bool held;
    };
    // 0.45 appears twice with different results: coming down from 0.55 it keeps the button held,
    // coming up from 0.35 it doesn't press it. The gap stops a trigger resting near half travel
    // from flickering.
    const Step steps[] = {{0.3f, false},  {0.55f, true},  {0.45f, true},
                          {0.35f, false}, {0.45f, false}, {1.0f, true}};
    for (const Step& s : steps) {
        in.setPadAxis(PadAxis::RightTrigger, s.trigger);
        in.beginFrame();
        EXPECT_EQ(in.padButton(PadButton::RightTrigger), s.held) << "at " << s.trigger;
    }
    EXPECT_FLOAT_EQ(in.padAxis(PadAxis::RightTrigger), 1.0f);
}

TEST(InputGamepad, UnpluggingReleasesWhatItHeld) {
    Input in;
    in.connectPad(3);
    in.connectPad(4);
    in.pressPadButton(PadButton::A, 3);
    in.pressPadButton(PadButton::A, 4);
    in.beginFrame();
    EXPECT_EQ(in.gamepadCount(), 2);
    // Button state is joined over the pads: it's held while at least one pad holds it, and the up
    // edge waits for the last.
    in.disconnectPad(3);
    in.beginFrame();
    EXPECT_TRUE(in.padButton(PadButton::A)) << "the other pad still holds it";
    EXPECT_FALSE(in.padButtonUp(PadButton::A));
    in.disconnectPad(4);
    in.beginFrame();
    EXPECT_FALSE(in.padButton(PadButton::A));
    EXPECT_TRUE(in.padButtonUp(PadButton::A));
    EXPECT_EQ(in.gamepadCount(), 0);
}

TEST(InputTilt, KeysThenStickThenSensor) {
    Input in;
    EXPECT_EQ(in.tiltX(), 0);
    in.setTilt(0.4f);
    in.beginFrame();
    EXPECT_FLOAT_EQ(in.tiltX(), 0.4f);
    EXPECT_TRUE(in.hasTiltSensor());
    in.setPadAxis(PadAxis::LeftX, 0.1f);  // inside the dead zone: the sensor still rules
    in.beginFrame();
    EXPECT_FLOAT_EQ(in.tiltX(), 0.4f);
    // Past the dead zone of 0.2 the stick takes over from the sensor, though the sensor's 0.4
    // reading still stands.
    in.setPadAxis(PadAxis::LeftX, -0.6f);
    in.beginFrame();
    EXPECT_FLOAT_EQ(in.tiltX(), -0.5f);  // (0.6 - 0.2) / 0.8, leaning back
    // Keys outrank the stick, which is still at -0.6; two opposed keys give 0 and don't hand
    // control back to it.
    in.pressKey(Key::W);
    in.beginFrame();
    EXPECT_EQ(in.tiltX(), 1.0f);
    in.pressKey(Key::Down);
    in.beginFrame();
    EXPECT_EQ(in.tiltX(), 0.0f) << "both ways at once cancel";
    in.releaseKey(Key::W);
    in.releaseKey(Key::Down);
    in.setPadAxis(PadAxis::LeftX, 0);
    in.setTilt(7);
    in.beginFrame();
    EXPECT_EQ(in.tiltX(), 1.0f) << "readings are kept within -1..1";
    EXPECT_EQ(in.acceleration().x, 1.0f);
}

TEST(InputPointers, TouchesAndTheMouseCountWhileDown) {
    Input in;
    in.touchDown(kMousePointerId, {10, 10});
    in.touchDown(7, {100, 200});
    in.touchDown(8, {300, 200});
    in.beginFrame();
    EXPECT_EQ(in.touchCount(), 3);
    EXPECT_EQ(in.touch(7)->phase, Touch::Phase::Began);
    ASSERT_EQ(in.pointerEvents().size(), 3u);
    EXPECT_EQ(in.pointerEvents()[1].kind, PointerEvent::Kind::Down);

    in.touchMove(7, {110, 200});
    in.touchUp(8, {300, 200});
    in.beginFrame();
    EXPECT_EQ(in.touch(7)->phase, Touch::Phase::Moved);
    EXPECT_EQ(in.touch(7)->position, (Vec2{110, 200}));
    EXPECT_EQ(in.touch(kMousePointerId)->phase, Touch::Phase::Stationary);
    EXPECT_EQ(in.touch(8)->phase, Touch::Phase::Ended) << "a lifted touch is listed for the frame it lifted";
    EXPECT_EQ(in.touchCount(), 3);
    // The lifted touch is dropped now, which leaves the mouse and touch 7; pointers at rest make
    // no events.
    in.beginFrame();
    EXPECT_EQ(in.touchCount(), 2);
    EXPECT_TRUE(in.pointerEvents().empty());

    in.touchMove(99, {0, 0});  // a finger we never saw go down
    in.touchUp(99, {0, 0});
    in.beginFrame();
    EXPECT_TRUE(in.pointerEvents().empty());
}

TEST(InputPointers, LosingFocusLetsEverythingGo) {
    Input in;
    in.pressKey(Key::Right);
    in.pressPadButton(PadButton::A);
    in.touchDown(1, {5, 5});
    in.beginFrame();
    in.releaseEverything();
    in.beginFrame();
    EXPECT_FALSE(in.key(Key::Right));
    EXPECT_TRUE(in.keyUp(Key::Right));
    EXPECT_FALSE(in.padButton(PadButton::A));
    // The touch ends in Cancel and not Up, so an interrupted press can be told from a finished
    // one.
    ASSERT_EQ(in.pointerEvents().size(), 1u);
    EXPECT_EQ(in.pointerEvents()[0].kind, PointerEvent::Kind::Cancel);
}

TEST(InputFrames, OneInputStepPerEngineFrame) {
    Engine engine;
    auto in = std::make_shared<Input>(&engine);
    engine.addSystem(in);
    in->pressKey(Key::P);
    // The engine's frame makes the input step itself, which the down edge right after it shows.
    engine.frame(1.0 / 60);
    EXPECT_TRUE(in->keyDown(Key::P));
    in->processInput();  // asked again within the same frame: no new step
    EXPECT_TRUE(in->keyDown(Key::P));
    engine.frame(1.0 / 60);
    EXPECT_FALSE(in->keyDown(Key::P));
    EXPECT_EQ(&Input::current(), in.get());
}

}  // namespace
}  // namespace rf
