/*
 * Drives buttons with simulated pointers and checks the presses, releases and clicks that
 * ButtonLog counts, the methods they call and the colors drawn. Pointer calls only queue an event;
 * w.frame() delivers it, so expectations about buttons come after a frame. Positions are written
 * in canvas units with y up, and px() flips them for the pointer calls: canvas (200, 200) is
 * window pixel (200, 520). FakeLevel receives the calls that buttons make by method name.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiTestKit.h"

namespace rf {
namespace {

using uitest::ButtonLog;
using uitest::UiWorld;

// Stands in for the level controller: the driving flags and the button dispatcher.
class FakeLevel : public Behaviour {
  public:
    bool throttle = false;
    std::vector<std::string> dispatched;
    bool throttleSeenInUpdate = false;
    void isThrottledefine(bool forward) { throttle = forward; }
    void Buttonsargs(const std::string& name) { dispatched.push_back(name); }
    // Lets a test see what happens to the remaining calls when one of them throws.
    void Explode() { throw std::runtime_error("boom"); }
    // Copies the flag as Update sees it, which shows whether a press arrived before or after
    // Update within a frame.
    void Update() override { throttleSeenInUpdate = throttle; }
    static void describe(TypeBuilder<FakeLevel>& t) {
        // Button calls name their method as a string, so these names must match the ones the tests
        // put into the calls.
        t.method("isThrottledefine", &FakeLevel::isThrottledefine)
            .method("Buttonsargs", &FakeLevel::Buttonsargs)
            .method("Explode", &FakeLevel::Explode);
    }
};

class UiButton : public testing::Test {
  protected:
    void SetUp() override { registerType<FakeLevel>("FakeLevel"); }
    // Must stay declared before canvas, which is initialised from it; members are built in
    // declaration order.
    UiWorld w;
    GameObject& canvas = w.canvas();
    // Canvas units (y up) to window pixels at 1280x720.
    static Vec2 px(Vec2 canvasPoint) { return {canvasPoint.x, 720 - canvasPoint.y}; }
    // Queues down and up together, so a single frame handles the whole tap.
    void tap(int64_t id, Vec2 at) {
        w.ui->pointerDown(id, px(at));
        w.ui->pointerUp(id, px(at));
        w.frame();
    }
};

TEST_F(UiButton, PointerPressReleaseAndClick) {
    Button& b = w.button(canvas, "Throttle", {200, 200});
    ButtonLog log(b);

    w.ui->pointerDown(1, px({200, 200}));
    EXPECT_EQ(log.presses, 0) << "pointer events wait for the next frame's input step";
    w.frame();
    EXPECT_EQ(log.presses, 1);
    EXPECT_TRUE(b.isHeld());
    w.frame();
    EXPECT_EQ(log.presses, 1) << "holding is not pressing again";
    // The finger drifts a little but is still over the button when lifted, so this counts as a
    // click.
    w.ui->pointerMove(1, px({230, 190}));
    w.ui->pointerUp(1, px({230, 190}));
    w.frame();
    EXPECT_EQ(log.releases, 1);
    EXPECT_EQ(log.clicks, 1);
    EXPECT_FALSE(b.isHeld());

    // Lifted somewhere else: released, but not a click.
    w.ui->pointerDown(2, px({200, 200}));
    w.frame();
    // The button that was pressed gets the release even though the finger is no longer over it;
    // only the click depends on where it is lifted.
    w.ui->pointerMove(2, px({600, 600}));
    w.ui->pointerUp(2, px({600, 600}));
    w.frame();
    EXPECT_EQ(log.presses, 2);
    EXPECT_EQ(log.releases, 2);
    EXPECT_EQ(log.clicks, 1);

    // Pressed elsewhere and slid onto the button: nothing.
    w.ui->pointerDown(3, px({600, 600}));
    w.ui->pointerMove(3, px({200, 200}));
    w.ui->pointerUp(3, px({200, 200}));
    w.frame();
    EXPECT_EQ(log.presses, 2);
    EXPECT_EQ(log.clicks, 1);
}

TEST_F(UiButton, InactiveAndNonInteractableButtonsIgnoreInput) {
    Button& under = w.button(canvas, "Under", {200, 200});
    // Created second at the same place, so it lies on top of Under.
    Button& off = w.button(canvas, "Off", {200, 200});
    ButtonLog underLog(under), offLog(off);

    off.interactable = false;
    tap(1, {200, 200});
    EXPECT_EQ(offLog.presses + offLog.clicks, 0);
    EXPECT_EQ(underLog.presses, 0) << "a disabled button on top still covers what is under it";

    off.interactable = true;
    // Deactivating the object takes it out of hit testing, unlike interactable = false, which
    // leaves it covering the spot.
    off.gameObject().setActive(false);
    tap(2, {200, 200});
    EXPECT_EQ(offLog.presses + offLog.clicks, 0);
    EXPECT_EQ(underLog.clicks, 1) << "an inactive button is not there at all";

    // Only the component is disabled here and its object stays active. Off is still inactive, so
    // nothing else covers the spot, and the click count stays at the 1 from the previous tap.
    under.setEnabled(false);
    tap(3, {200, 200});
    EXPECT_EQ(underLog.clicks, 1);
}

TEST_F(UiButton, ButtonSwitchedOffWhileHeldGetsNoRelease) {
    Button& b = w.button(canvas, "Brake", {200, 200});
    ButtonLog log(b);
    w.ui->pointerDown(1, px({200, 200}));
    w.frame();
    // Switched off between press and release, so the later pointer up finds no button to notify.
    b.gameObject().setActive(false);
    w.ui->pointerUp(1, px({200, 200}));
    w.frame();
    EXPECT_EQ(log.presses, 1);
    EXPECT_EQ(log.releases, 0);
    EXPECT_EQ(log.clicks, 0);
}

TEST_F(UiButton, TwoFingersHoldTwoButtonsIndependently) {
    Button& throttle = w.button(canvas, "Throttle", {1100, 100});
    Button& lean = w.button(canvas, "Lean", {150, 100});
    ButtonLog t(throttle), l(lean);

    // The ids keep the fingers apart: lifting 10 must release Throttle and leave Lean, held by 11,
    // alone.
    w.ui->pointerDown(10, px({1100, 100}));
    w.frame();
    w.ui->pointerDown(11, px({150, 100}));
    w.frame();
    EXPECT_TRUE(throttle.isHeld());
    EXPECT_TRUE(lean.isHeld());
    EXPECT_EQ(w.input->touchCount(), 2);

    w.ui->pointerUp(10, px({1100, 100}));
    w.frame();
    EXPECT_FALSE(throttle.isHeld());
    EXPECT_TRUE(lean.isHeld());
    EXPECT_EQ(t.releases, 1);
    EXPECT_EQ(l.releases, 0);

    // A second finger on a held button is a press of its own.
    w.ui->pointerDown(12, px({150, 100}));
    w.frame();
    // Lifting the first finger gives one release, but finger 12 still rests on the button, so it
    // remains held. Clearing the held state on the first release would break this.
    w.ui->pointerUp(11, px({150, 100}));
    w.frame();
    EXPECT_EQ(l.presses, 2);
    EXPECT_EQ(l.releases, 1);
    EXPECT_TRUE(lean.isHeld());
}

TEST_F(UiButton, WhatLiesOnTopDecidesWhoGetsThePointer) {
    Button& b = w.button(canvas, "Pause", {200, 200});
    ButtonLog log(b);
    // A child image of the button passes the press on to the button.
    w.rect(b.gameObject(), "Icon", {0.5f, 0.5f}, {0, 0}, {40, 40}).addComponent<UiImage>();
    // A label over it does not block.
    w.rect(canvas, "Caption", {0, 0}, {150, 150}, {100, 100}).addComponent<Label>().text = "PAUSE";
    tap(1, {200, 200});
    EXPECT_EQ(log.clicks, 1);

    // Added last and stretched over the canvas, so its image is hit before the button.
    GameObject& panel = w.stretched(canvas, "Popup");
    auto& shade = panel.addComponent<UiImage>();
    tap(2, {200, 200});
    EXPECT_EQ(log.clicks, 1) << "a panel in front blocks the button";
    EXPECT_EQ(w.ui->hitTest(px({200, 200})), &panel);
    // The image stays active but no longer takes part in hit testing, so the pointer reaches the
    // button behind it.
    shade.raycastTarget = false;
    tap(3, {200, 200});
    EXPECT_EQ(log.clicks, 2);
}

TEST_F(UiButton, ContentCallsReachNamedMethodsWithTheirArgument) {
    auto level = w.engine.createObject("Level");
    level->addComponent<UiImage>();  // a component without the methods comes first
    FakeLevel& fake = level->addComponent<FakeLevel>();
    GameObject& panel = w.stretched(canvas, "PausePanel");
    // Starts inactive so that the SetActive call made by the click has a visible effect.
    panel.setActive(false);

    Button& b = w.button(canvas, "Throttle", {200, 200});
    auto target = level->refAs<GameObject>();
    b.onPress.calls.push_back({target, "isThrottledefine", true});
    b.onRelease.calls.push_back({target, "isThrottledefine", false});
    // The throwing call and the unknown method come before the two valid ones on purpose: if a
    // failure stopped the list, "Pause" would not be dispatched and the panel would stay inactive.
    b.onClick.calls.push_back({target, "Explode", {}});
    b.onClick.calls.push_back({target, "NoSuchMethod", {}});
    b.onClick.calls.push_back({target, "Buttonsargs", std::string("Pause")});
    b.onClick.calls.push_back({panel.refAs<GameObject>(), "SetActive", true});
    int listened = 0;
    b.onClick.addListener([&] { ++listened; });

    w.ui->pointerDown(1, px({200, 200}));
    w.frame();
    EXPECT_TRUE(fake.throttle);
    EXPECT_TRUE(fake.throttleSeenInUpdate) << "a press is seen by the Update of the same frame";

    // In place before the release is queued, so it catches what the click calls log during the
    // frame.
    log::Capture logged;
    w.ui->pointerUp(1, px({200, 200}));
    w.frame();
    EXPECT_FALSE(fake.throttle);
    // A failing call is logged and the rest still run, in order.
    EXPECT_TRUE(logged.contains("boom"));
    EXPECT_TRUE(logged.contains("NoSuchMethod"));
    EXPECT_EQ(fake.dispatched, std::vector<std::string>{"Pause"});
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(listened, 1);
}

TEST_F(UiButton, PressingByPathActsLikeAFinger) {
    Button& b = w.button(canvas, "Throttle", {200, 200});
    ButtonLog log(b);
    // The press is queued like a real pointer event and takes effect in the next frame.
    EXPECT_TRUE(w.ui->pressButton("Canvas/Throttle"));
    w.frame();
    EXPECT_TRUE(b.isHeld());
    w.frame();
    EXPECT_TRUE(b.isHeld()) << "held until released";
    EXPECT_TRUE(w.ui->releaseButton("Canvas/Throttle"));
    w.frame();
    EXPECT_EQ(log.clicks, 1);

    // The bare object name works as well as the full path.
    EXPECT_TRUE(w.ui->clickButton("Throttle"));
    w.frame();
    EXPECT_EQ(log.clicks, 2);

    w.stretched(canvas, "Cover").addComponent<UiImage>();
    // True only means that the button was found and the click sent; the cover still receives it,
    // so the press count stays at 2.
    EXPECT_TRUE(w.ui->clickButton("Canvas/Throttle"));
    w.frame();
    EXPECT_EQ(log.presses, 2) << "the cover takes the finger";

    b.gameObject().setActive(false);
    // An inactive button is not found, so both calls return false.
    EXPECT_FALSE(w.ui->pressButton("Canvas/Throttle"));
    EXPECT_FALSE(w.ui->releaseButton("Canvas/Throttle"));
}

TEST_F(UiButton, TintShowsTheButtonState) {
    Button& b = w.button(canvas, "Jump", {200, 200});
    b.gameObject().getComponent<UiImage>()->color = {1, 0, 0, 1};
    b.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    b.disabledColor = {1, 1, 1, 0.5f};
    // Builds a new draw list on every call, so each check sees the current state.
    auto drawnColor = [&] { return w.ui->buildDrawList().commands.at(0).color; };
    EXPECT_EQ(drawnColor(), (Color{1, 0, 0, 1}));
    w.ui->pointerDown(1, px({200, 200}));
    w.frame();
    // The state color multiplies the image color channel by channel: (1, 0, 0, 1) times (0.5, 0.5,
    // 0.5, 1) is (0.5, 0, 0, 1).
    EXPECT_EQ(drawnColor(), (Color{0.5f, 0, 0, 1}));
    b.interactable = false;
    // The pointer has not been lifted, yet the disabled color wins over the pressed one, without
    // waiting for a frame: alpha 1 times 0.5 is 0.5.
    EXPECT_EQ(drawnColor(), (Color{1, 0, 0, 0.5f}));
}

}  // namespace
}  // namespace rf
