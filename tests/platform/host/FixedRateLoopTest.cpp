/*
 * Checks that the game runs in fixed 1/60 s frames whatever the display rate, and that pictures
 * drawn in between show blended poses. The pacer is tested alone first, as it turns display time
 * into a number of game frames plus a fraction left over. The loop tests then run an engine
 * through displayFrame and read the drawn camera position back from the headless renderer.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/host/FixedRateLoop.h"
#include "platform/render/Camera.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/render/RenderSystem.h"

namespace rf {
namespace {

TEST(FramePacer, SixtyGameFramesASecondOnEveryDisplayUntilTheCatchUpCap) {
    struct Case {
        double hz;
        int gameFrames;  // in one second of display frames
        double dropped;
    };
    // At 10 Hz each display frame is worth 6 game frames but only 4 run, giving 40 in the second;
    // the other 2 are dropped each time, 10 * 2/60 = 1/3 s in all.
    for (const Case& c : {Case{30, 60, 0}, Case{50, 60, 0}, Case{60, 60, 0}, Case{144, 60, 0},
                          Case{240, 60, 0}, Case{10, 40, 1.0 / 3.0}}) {
        SCOPED_TRACE(std::to_string(c.hz) + " Hz");
        FramePacer pacer;
        int frames = 0;
        for (int i = 0; i < static_cast<int>(c.hz); ++i) {
            frames += pacer.advance(1.0 / c.hz);
            EXPECT_GE(pacer.blend(), 0.0);
            EXPECT_LT(pacer.blend(), 1.0);
        }
        // Sums such as 144 times 1/144 may not be exact in floating point, yet the count has to
        // be.
        EXPECT_EQ(frames, c.gameFrames);
        EXPECT_NEAR(pacer.droppedSeconds(), c.dropped, 1e-9);
    }
    FramePacer pacer;
    EXPECT_EQ(pacer.advance(-1.0), 0);
    EXPECT_EQ(pacer.advance(std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(pacer.advance(3600.0), FramePacer::kMaxCatchUp) << "an hour away is not an hour of game frames";
}

// Moves 6 m/s along x in Update and notes the clocks the game sees.
class Mover : public Behaviour {
  public:
    std::vector<float> deltas, unscaled, smooth;
    void Update() override {
        deltas.push_back(Time::deltaTime());
        unscaled.push_back(Time::unscaledDeltaTime());
        smooth.push_back(Time::smoothDeltaTime());
        transform().setPosition(transform().position() + Vec3(6.0f * Time::deltaTime(), 0, 0));
    }
};

TEST(FixedRateLoop, GameFramesAreFixedAndPicturesShowPosesBetweenTheLastTwo) {
    Engine engine;
    auto object = engine.createObject("Mover");
    auto& mover = object->addComponent<Mover>();
    object->addComponent<Camera>();
    FixedRateLoop loop(engine);
    // The reference cast throws std::bad_cast if the backend is of another type.
    auto& recorder = dynamic_cast<HeadlessRenderer&>(loop.render().backend());

    const double hz = 144.0;
    const float step = 6.0f / 60.0f;  // one game frame of motion
    std::optional<float> lastShown;
    int gameFrames = 0;
    for (int i = 0; i < 144 * 2; ++i) {
        gameFrames += loop.displayFrame(1.0 / hz);
        // Blending needs two game frames, so pictures before that aren't compared.
        if (gameFrames < 2) continue;
        const float now = object->transform().position().x;
        const RecordedFrame::View* view = recorder.lastFrame().activeCamera();
        ASSERT_TRUE(view);
        const float shown = view->position.x;
        SCOPED_TRACE("display frame " + std::to_string(i));
        // At blend 0 the picture shows the previous pose, 0.1 m behind, and it nears the current
        // one as blend goes to 1.
        EXPECT_NEAR(shown, now - step * (1.0f - static_cast<float>(loop.pacer().blend())), 1e-4f);
        if (lastShown) {
            EXPECT_GT(shown, *lastShown) << "the picture moves on every display frame";
            EXPECT_LT(shown - *lastShown, step) << "by less than a game frame's motion";
        }
        lastShown = shown;
    }
    EXPECT_EQ(gameFrames, 120);
    EXPECT_EQ(recorder.framesDrawn(), 288u);
    for (size_t i = 0; i < mover.deltas.size(); ++i) {
        EXPECT_FLOAT_EQ(mover.deltas[i], 1.0f / 60.0f);
        EXPECT_FLOAT_EQ(mover.unscaled[i], 1.0f / 60.0f);
        EXPECT_FLOAT_EQ(mover.smooth[i], 1.0f / 60.0f);
    }
}

TEST(FixedRateLoop, AJumpIsShownAtOnceNotSweptThrough) {
    Engine engine;
    auto object = engine.createObject("Jumper");
    object->addComponent<Camera>();
    FixedRateLoop loop(engine);
    auto& recorder = dynamic_cast<HeadlessRenderer&>(loop.render().backend());
    loop.displayFrame(1.0 / 60.0);
    loop.displayFrame(1.0 / 60.0);
    object->transform().setPosition(Vec3(500, 0, 0));  // a respawn far along the course
    // This is one and a half game frames: one runs and the blend stands at about 0.5, so blending
    // between 0 and 500 would show 250.
    loop.displayFrame(1.0 / 60.0 + 0.5 / 60.0);
    ASSERT_TRUE(recorder.lastFrame().activeCamera());
    EXPECT_FLOAT_EQ(recorder.lastFrame().activeCamera()->position.x, 500.0f);
}

}  // namespace
}  // namespace rf
