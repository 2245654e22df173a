/*
 * Checks that a CameraShaker moves and turns its object only for as long as a shake lasts and then
 * gives the exact pose back. Each test starts shakes, steps the engine at 60 frames per second and
 * compares the transform or the shaker's offsets with the known rest pose. Comparisons with the
 * rest pose are exact, so an offset that was added and subtracted with rounding errors would be
 * noticed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/CameraShaker.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace rf {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// The largest size of any one component, whatever its sign: (0.1, -0.4, 0.2) gives 0.4.
float largest(const Vec3& v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

class CameraShakeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.addSystem(std::make_shared<AnimationSystem>(engine));
        camera = engine.createObject("Camera");
        camera->transform().setLocalPosition(rest);
        camera->transform().setLocalRotation(restRotation);
        shaker = &camera->addComponent<CameraShaker>();
    }
    void run(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5); i < n; ++i) engine.frame(kFrame);
    }

    Engine engine;
    std::shared_ptr<GameObject> camera;
    CameraShaker* shaker = nullptr;
    // Away from the origin and turned, so that a return to rest cannot be confused with a reset to
    // zero.
    const Vec3 rest{1.5f, 2.0f, -3.0f};
    const Quat restRotation = math::euler(10, 20, 0);
};

TEST_F(CameraShakeTest, ShakeMovesTheCameraThenReturnsItExactlyToRest) {
    shaker->shakeOnce(1.0f, 3.0f, 0.0f, 1.0f);
    float moved = 0, turned = 0;
    // The peak over 30 frames is kept because the noise may be close to zero in any single frame.
    for (int i = 0; i < 30; ++i) {
        engine.frame(kFrame);
        moved = std::max(moved, largest(camera->transform().localPosition() - rest));
        turned = std::max(turned, largest(shaker->rotationOffset()));
    }
    EXPECT_GT(moved, 0.005f);
    EXPECT_GT(turned, 0.05f);
    run(1.0);
    EXPECT_EQ(shaker->shakeCount(), 0u);
    EXPECT_EQ(shaker->positionOffset(), Vec3(0));
    EXPECT_EQ(shaker->rotationOffset(), Vec3(0));
    EXPECT_EQ(camera->transform().localPosition(), rest);
    EXPECT_EQ(camera->transform().localRotation(), restRotation);
}

TEST_F(CameraShakeTest, StrengthFollowsTheFadeInAndFadeOut) {
    // Noise is at most 1, halved: the offset stays inside magnitude x fade x influence / 2.
    const float magnitude = 2.0f, fadeIn = 0.5f, fadeOut = 1.0f;
    shaker->shakeOnce(magnitude, 4.0f, fadeIn, fadeOut);
    float peakEarly = 0, peakMiddle = 0;
    for (int i = 1; i <= 90; ++i) {
        engine.frame(kFrame);
        const float t = static_cast<float>(i * kFrame);
        // The expected strength rises over 0.5 s and then falls over 1 s: 0.5 at t = 0.25, 1 at t
        // = 0.5, 0.5 again at t = 1 and 0 at t = 1.5.
        const float fade = t < fadeIn ? t / fadeIn : std::max(0.0f, 1.0f - (t - fadeIn) / fadeOut);
        // The 0.02 allows the shaker to lag one frame in the fade-out, where a frame is worth
        // 1/60. With fade 0.5 the bound is 2 x 0.52 x 0.5 = 0.52, and 0.078 for the position.
        const float bound = magnitude * (fade + 0.02f) * 0.5f;
        ASSERT_LE(largest(shaker->rotationOffset()), bound * 1.001f) << "at " << t << " s";
        ASSERT_LE(largest(shaker->positionOffset()), bound * 0.15f * 1.001f) << "at " << t << " s";
        // Below 0.1 s the fade is at most 0.2, and between 0.4 and 0.8 s it is at least 0.7, so
        // the two peaks are clearly apart.
        if (t < 0.1f) peakEarly = std::max(peakEarly, largest(shaker->rotationOffset()));
        if (t > 0.4f && t < 0.8f) peakMiddle = std::max(peakMiddle, largest(shaker->rotationOffset()));
    }
    EXPECT_LT(peakEarly, peakMiddle);
    // The 90 frames end right at 1.5 s, so two more take rounding out of the question.
    run(2 * kFrame);
    EXPECT_EQ(shaker->shakeCount(), 0u);
}

TEST_F(CameraShakeTest, ConcurrentShakesAddUpAndTheLongestDecidesTheEnd) {
    shaker->shakeOnce(1.0f, 3.0f, 0.0f, 0.5f);
    shaker->shakeOnce(1.0f, 2.0f, 0.0f, 2.0f);
    EXPECT_EQ(shaker->shakeCount(), 2u);
    run(1.0);
    EXPECT_EQ(shaker->shakeCount(), 1u);
    EXPECT_NE(camera->transform().localPosition(), rest);
    run(1.1);
    EXPECT_EQ(shaker->shakeCount(), 0u);
    EXPECT_EQ(camera->transform().localPosition(), rest);
}

// Only the position is set from outside, and it becomes the new resting place, while the untouched
// rotation must still return to its old one.
TEST_F(CameraShakeTest, PoseSetByOthersDuringAShakeIsKept) {
    shaker->shakeOnce(1.0f, 3.0f, 0.0f, 0.5f);
    run(0.2);
    const Vec3 moved(0, 0, 9);
    camera->transform().setLocalPosition(moved);
    run(0.5);
    EXPECT_EQ(camera->transform().localPosition(), moved);
    EXPECT_EQ(camera->transform().localRotation(), restRotation);
}

TEST_F(CameraShakeTest, SwitchingTheShakerOffRemovesTheOffsetAtOnce) {
    shaker->shakeOnce(1.0f, 3.0f, 0.0f, 5.0f);
    run(0.3);
    ASSERT_NE(camera->transform().localPosition(), rest);
    // No frame runs before the checks, so switching off must itself take the offset away.
    shaker->setEnabled(false);
    EXPECT_EQ(camera->transform().localPosition(), rest);
    EXPECT_EQ(camera->transform().localRotation(), restRotation);
    EXPECT_EQ(shaker->shakeCount(), 0u);
    // The shake had about 4.7 s left, but switching on again does not revive it.
    shaker->setEnabled(true);
    run(0.3);
    EXPECT_EQ(camera->transform().localPosition(), rest);
}

TEST_F(CameraShakeTest, TimeScaleZeroFreezesTheShake) {
    shaker->shakeOnce(1.0f, 3.0f, 0.0f, 0.5f);
    run(0.1);
    const Vec3 frozen = camera->transform().localPosition();
    engine.time().timeScale = 0.0f;
    run(1.0);
    EXPECT_EQ(camera->transform().localPosition(), frozen);
    // A second of frames is longer than the whole shake, yet it has not aged because no game time
    // passed.
    EXPECT_EQ(shaker->shakeCount(), 1u);
}

TEST_F(CameraShakeTest, BadValuesAreIgnored) {
    log::Capture capture;
    shaker->shakeOnce(NAN, 3.0f, 0.0f, 1.0f);
    shaker->shakeOnce(1.0f, -1.0f, 0.0f, 1.0f);
    shaker->shakeOnce(1.0f, 3.0f, INFINITY, 1.0f);
    EXPECT_EQ(shaker->shakeCount(), 0u);
    EXPECT_TRUE(capture.contains("camera shake ignored"));
    // With both fades at zero the shake has no duration, so it must end without dividing by zero
    // or leaving an offset behind.
    shaker->shakeOnce(1.0f, 3.0f, 0.0f, 0.0f);
    run(0.1);
    EXPECT_EQ(shaker->shakeCount(), 0u);
    EXPECT_EQ(camera->transform().localPosition(), rest);
    EXPECT_EQ(CameraShaker::current(), shaker);
}

}  // namespace
}  // namespace rf
