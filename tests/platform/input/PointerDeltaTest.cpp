/*
 * Feeds raw pointer events to the input object and checks the movement it reports after each
 * beginFrame(), for the mouse and for a finger.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"

namespace rf {
namespace {

// Movement since the last frame, the way the showroom's drag reads it.
TEST(PointerDelta, MouseMovementIsCountedPerFrameAndAPressIsNotAJump) {
    Input in;
    in.touchMove(kMousePointerId, {100, 100});  // hovering
    in.beginFrame();
    EXPECT_EQ(in.mouseDelta(), Vec2(100, 100));
    in.beginFrame();
    EXPECT_EQ(in.mouseDelta(), Vec2(0, 0)) << "no movement, no delta";

    // The press moves the reference point to (400, 300) without counting as movement, so the two
    // moves below give 425 - 400 = 25 and 290 - 300 = -10.
    in.touchDown(kMousePointerId, {400, 300});  // pressed somewhere else
    in.beginFrame();
    EXPECT_EQ(in.mouseDelta(), Vec2(0, 0));
    in.touchMove(kMousePointerId, {410, 300});
    in.touchMove(kMousePointerId, {425, 290});
    in.beginFrame();
    EXPECT_EQ(in.mouseDelta(), Vec2(25, -10)) << "two moves in one frame add up";
}

TEST(PointerDelta, FingerMovementIsCountedPerFrameUntilItLifts) {
    Input in;
    in.touchDown(4, {200, 200});
    in.beginFrame();
    ASSERT_NE(in.touch(4), nullptr);
    EXPECT_EQ(in.touch(4)->deltaPosition, Vec2(0, 0));
    in.touchMove(4, {230, 190});
    in.beginFrame();
    EXPECT_EQ(in.touch(4)->deltaPosition, Vec2(30, -10));
    in.beginFrame();
    EXPECT_EQ(in.touch(4)->deltaPosition, Vec2(0, 0)) << "a finger held still";
    // The lift position itself adds 235 - 230 = 5, and the touch can still be looked up in the
    // frame that reports it.
    in.touchUp(4, {235, 190});
    in.beginFrame();
    ASSERT_NE(in.touch(4), nullptr);
    EXPECT_EQ(in.touch(4)->deltaPosition, Vec2(5, 0)) << "the last stretch before lifting counts";
    EXPECT_EQ(in.mouseDelta(), Vec2(0, 0)) << "a finger is not the mouse";
}

}  // namespace
}  // namespace rf
