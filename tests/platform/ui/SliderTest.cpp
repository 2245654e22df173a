/*
 * Tests a slider's value rules on a bare Slider, with no world around it, and then a full slider
 * in a canvas driven by pointer. A written value is limited to the bounds, listeners hear of it if
 * it really changed, and the fill and handle rectangles are moved through their anchors.
 */
#include <gtest/gtest.h>

#include "platform/core/TypeBuilder.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiTestKit.h"

namespace rf {
namespace {

using uitest::UiWorld;

TEST(UiSlider, ValueIsClampedOnEveryWrite) {
    struct Case {
        float min, max;
        bool whole;
        float written, read;
    };
    const Case cases[] = {
        {0, 1, false, 0.5f, 0.5f},
        {0, 1, false, -3, 0},
        {0, 1, false, 7, 1},
        {0, 250, false, 250 - 310.0f, 0},  // "maximum minus distance" gone negative shows as the minimum
        {-5, 5, false, -4.25f, -4.25f},
        {0, 10, true, 3.6f, 4},
        {0, 10, true, 2.5f, 2},
        {0, 10, true, 12, 10},
    };
    for (const Case& c : cases) {
        Slider s;
        s.wholeNumbers = c.whole;
        // The bounds must go in before the value. The maximum starts at 1, so 3.6 written first
        // would be cut to 1 and could not read back as 4. In whole numbers the half in 2.5 goes to
        // the even side, 2.
        s.setMaxValue(c.max);
        s.setMinValue(c.min);
        s.setValue(c.written);
        EXPECT_EQ(s.value(), c.read) << c.written << " into [" << c.min << ", " << c.max << "]";
    }

    Slider s;
    s.setValue(0.8f);
    s.setMaxValue(0.5f);
    EXPECT_EQ(s.value(), 0.5f) << "moving a bound clamps the value too";
    EXPECT_EQ(s.normalizedValue(), 1.0f);
}

TEST(UiSlider, ValueChangedFiresOnlyForRealChanges) {
    Slider s;
    std::vector<float> seen;
    s.onValueChanged.addListener([&](float v) { seen.push_back(v); });
    s.setValue(0.25f);
    s.setValue(0.25f);
    s.setValue(2);  // clamps to 1: a change
    s.setValue(3);  // still 1: none
    // Changes the value silently, so 0.5 must be missing from seen. It also lifts the value above
    // the next maximum, which makes the re-clamp to 0.4 a real change.
    s.setValueWithoutNotify(0.5f);
    s.setMaxValue(0.4f);  // re-clamps to 0.4 and says so
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 1.0f, 0.4f}));
}

// A settings screen stand-in: reads the slider from its own field when told it moved.
class VolumeScreen : public Behaviour {
  public:
    float heard = -1;
    int untold = 0;
    void SetVolume(float v) { heard = v; }
    void VolumeFunctionMusic() { ++untold; }
    static void describe(TypeBuilder<VolumeScreen>& t) {
        // The event's calls find methods by these strings, so the names must match those in the
        // pushed calls. One method takes the value and the other takes nothing; the same event has
        // to serve both.
        t.method("SetVolume", &VolumeScreen::SetVolume)
            .method("VolumeFunctionMusic", &VolumeScreen::VolumeFunctionMusic);
    }
};

TEST(UiSlider, PointerSetsTheValueAndFillAndHandleFollow) {
    registerType<VolumeScreen>("VolumeScreen");
    UiWorld w;
    GameObject& canvas = w.canvas();
    GameObject& root = w.rect(canvas, "Music", {0, 0}, {100, 100}, {400, 40});
    w.stretched(root, "Background").addComponent<UiImage>();  // what the pointer lands on
    GameObject& fillArea = w.stretched(root, "Fill Area");
    GameObject& fill = w.stretched(fillArea, "Fill");
    fill.addComponent<UiImage>();
    GameObject& handleArea = w.stretched(root, "Handle Slide Area");
    GameObject& handle = w.rect(handleArea, "Handle", {0.5f, 0.5f}, {0, 0}, {20, 40});
    handle.addComponent<UiImage>();
    Slider& s = root.addComponent<Slider>();
    s.fillRect = fill.refAs<GameObject>();
    s.handleRect = handle.refAs<GameObject>();
    auto screen = w.engine.createObject("Settings");
    VolumeScreen& vs = screen->addComponent<VolumeScreen>();
    s.onValueChanged.calls.push_back({screen->refAs<GameObject>(), "SetVolume", {}});
    s.onValueChanged.calls.push_back({screen->refAs<GameObject>(), "VolumeFunctionMusic", {}});

    // No frame runs before the checks: the anchors and the two calls must be up to date as soon as
    // setValue returns.
    s.setValue(0.5f);
    EXPECT_EQ(fill.getComponent<UiRect>()->anchorMax.x, 0.5f);
    EXPECT_EQ(handle.getComponent<UiRect>()->anchorMin.x, 0.5f);
    EXPECT_EQ(vs.heard, 0.5f) << "a value event passes the value when the call has no argument of its own";
    EXPECT_EQ(vs.untold, 1);

    // The slider spans x 100..500 on the canvas; y 100..140 is window y 580..620.
    w.ui->pointerDown(1, {400, 600});
    w.frame();
    EXPECT_FLOAT_EQ(s.value(), 0.75f);
    // Far beyond the right end at 500, so the value stops at 1. The press at 400 gave (400 - 100)
    // / 400 = 0.75.
    w.ui->pointerMove(1, {900, 600});
    w.frame();
    EXPECT_EQ(s.value(), 1.0f);
    w.ui->pointerMove(1, {150, 600});
    // Move and release arrive in the same frame, and the last position must still count: (150 -
    // 100) / 400 = 0.125.
    w.ui->pointerUp(1, {150, 600});
    w.frame();
    EXPECT_FLOAT_EQ(s.value(), 0.125f);
    EXPECT_FLOAT_EQ(vs.heard, 0.125f);

    s.interactable = false;
    // Would set 0.75 if the slider still took input.
    w.ui->pointerDown(2, {400, 600});
    w.ui->pointerUp(2, {400, 600});
    w.frame();
    EXPECT_FLOAT_EQ(s.value(), 0.125f);
}

}  // namespace
}  // namespace rf
