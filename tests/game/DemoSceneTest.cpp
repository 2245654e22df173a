/*
 * Plays the demo scene headless and checks what a player would see and hear. SetUp finds demo.json
 * in the scene list, loads it and runs two frames. Each test then feeds input or waits, steps
 * whole frames, and reads the outcome from the labels, the audio sources, the physics body or the
 * renderer's recorded frame. At least one frame runs between an input and the check of its effect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/GameRuntime.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiSystem.h"
#include "state/Statics.h"

namespace rf {
namespace {

// Sixty frames make one second of game time, which the frame counts in the tests build on.
constexpr double kFrame = 1.0 / 60.0;

// The presentation demo, loaded from the shipped content and played headless.
class DemoScene : public testing::Test {
  protected:
    // A fatal failure in here skips the test's body, but TearDown still runs.
    void SetUp() override {
        GameRuntime::Options options = GameRuntime::Options::offline(11);
        game = std::make_unique<GameRuntime>(options);
        ASSERT_EQ(game->contentError(), "");
        const auto& files = game->content().sceneFiles();
        auto it = std::find(files.begin(), files.end(), "demo.json");
        ASSERT_NE(it, files.end()) << "demo.json is not in the scene index";
        // The position in the list is the scene's build index. Looking it up by file name lets the
        // demo move within the list.
        game->engine().loadSceneNow(static_cast<int>(it - files.begin()));
        // The drawing test reads the recorded frame without running any frames itself, so some
        // have to run here.
        game->runFrames(2, kFrame);
    }
    // Fails the test for a logged line that contains "error", even when its own checks passed. The
    // statics are reset after the game is gone, so that what it leaves in them on its way out does
    // not reach the next test.
    void TearDown() override {
        for (const std::string& line : logged.lines())
            EXPECT_EQ(line.find("error"), std::string::npos) << line;
        game.reset();
        resetAllStatics();
    }

    void frames(int n) { game->runFrames(n, kFrame); }
    UiSystem& ui() { return game->ui(); }
    Input& input() { return game->input(); }
    // The path must name an object in the loaded scene that has an AudioSource, as neither lookup
    // is checked. slider() relies on its path in the same way.
    AudioSource& sound(const std::string& path) {
        return *game->engine().find(path)->getComponent<AudioSource>();
    }
    Slider& slider() { return *game->engine().find("Canvas/Panel/SunSlider")->getComponent<Slider>(); }
    // Falls back to an empty frame after the failed expectation, because a function that returns a
    // value cannot use ASSERT. The caller's own lookups then fail in the normal way.
    const RecordedFrame& drawn() {
        const RecordedFrame* f = game->render().recordedFrame();
        EXPECT_NE(f, nullptr);
        static const RecordedFrame none;
        return f ? *f : none;
    }
    // The placeholder matches no expected label, so a hidden label shows up as a readable
    // mismatch.
    std::string pressText() { return ui().labelText("Canvas/Panel/PressLabel").value_or("<not shown>"); }

    // Built with the fixture, before SetUp makes the game, so it also catches what is logged while
    // the content and the scene load.
    log::Capture logged;
    std::unique_ptr<GameRuntime> game;
};

TEST_F(DemoScene, DrawsTheTrackCrateSceneryFromTheCameraUnderTheSky) {
    const RecordedFrame& f = drawn();
    const RecordedFrame::Renderer* track = f.find("Track");
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->meshKind, MeshShape::Kind::Track);
    // Twelve triangles make a plain box, so a higher count shows a shaped mesh.
    EXPECT_GT(track->triangles, 12u);
    EXPECT_EQ(track->colors.size(), 2u) << "surface and sides";
    const RecordedFrame::Renderer* crate = f.find("Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->meshKind, MeshShape::Kind::Box);
    EXPECT_NE(f.find("Scenery/Tree1/Crown"), nullptr);

    ASSERT_EQ(f.cameras.size(), 1u);
    EXPECT_EQ(f.activeCamera()->path, "Main Camera");
    EXPECT_GT(f.activeCamera()->forward.z, 0.9f) << "looks across the track";
    EXPECT_EQ(f.skybox, "DemoSky");
    EXPECT_TRUE(f.sun.present);
    EXPECT_FLOAT_EQ(f.sun.intensity, 1.0f);

    // Takes the texts from the UI's draw commands, so the caption is checked as it reaches the
    // picture.
    auto texts = [&] {
        std::vector<std::string> out;
        for (const UiDrawCommand& c : f.ui.commands)
            if (c.kind == UiDrawCommand::Kind::Text) out.push_back(c.text);
        return out;
    }();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Play click"), texts.end());
    EXPECT_TRUE(ui().isTextShown("Sun 1.00"));

    EXPECT_TRUE(sound("Sounds/Music").isPlaying());
    EXPECT_TRUE(sound("Sounds/Music").loop());
    EXPECT_FALSE(sound("Sounds/Click").isPlaying());
}

TEST_F(DemoScene, CrateFallsOntoTheTrackAndComesToRest) {
    GameObject& crate = *game->engine().find("Crate");
    const float startY = crate.transform().position().y;
    // A third of a second to see it drop; the 280 frames after that bring the total to five
    // seconds, by which time it must lie still.
    frames(20);
    EXPECT_LT(crate.transform().position().y, startY - 0.5f) << "it falls";
    frames(280);
    Rigidbody& body = *crate.getComponent<Rigidbody>();
    EXPECT_LT(glm::length(body.velocity()), 0.05f);
    const Vec3 at = crate.transform().position();
    // On the flat stretch right of the hill, a face down: its centre half a side above the surface.
    EXPECT_GT(at.x, 2.0f);
    EXPECT_LT(at.x, 24.0f);
    EXPECT_NEAR(at.y, 0.6f, 0.05f);
    EXPECT_LT(std::fabs(at.z), 3.0f) << "still on the track's width";
    const RecordedFrame::Renderer* drawnCrate = drawn().find("Crate");
    ASSERT_NE(drawnCrate, nullptr);
    EXPECT_NEAR(drawnCrate->worldPosition().y, at.y, 0.05f) << "drawn where it lies";
}

// Finger, key and pad share one counter, so the label goes from the prompt to once, 2 times and 3
// times. A click that was lost or counted twice would show in the next text.
TEST_F(DemoScene, ButtonByFingerKeyAndPadClicksAndCountsOnTheLabel) {
    EXPECT_EQ(pressText(), "Press the button (Space, pad A)");
    ASSERT_TRUE(ui().clickButton("Canvas/Panel/Button"));
    frames(1);
    EXPECT_EQ(pressText(), "Pressed once");
    EXPECT_TRUE(sound("Sounds/Click").isPlaying());

    frames(60);  // the click is a one-shot: it ends
    // The sound must have ended here, or the check after Space could be hearing the first click.
    EXPECT_FALSE(sound("Sounds/Click").isPlaying());
    input().pressKey(Key::Space);
    frames(1);
    EXPECT_EQ(pressText(), "Pressed once") << "a key clicks on release, as a lifted finger";
    input().releaseKey(Key::Space);
    frames(1);
    EXPECT_EQ(pressText(), "Pressed 2 times");
    EXPECT_TRUE(sound("Sounds/Click").isPlaying());

    input().connectPad(0);
    input().pressPadButton(PadButton::A);
    frames(1);
    input().releasePadButton(PadButton::A);
    frames(1);
    EXPECT_EQ(pressText(), "Pressed 3 times");
    EXPECT_TRUE(sound("Sounds/Music").isPlaying()) << "the click plays over the music";
}

TEST_F(DemoScene, SliderSetsTheSunByMouseKeysAndStick) {
    std::optional<UiRectF> track = ui().windowRect("Canvas/Panel/SunSlider/Background");
    ASSERT_TRUE(track);
    // Halfway up the track, so the pointer goes down on the slider.
    const float midY = (track->min.y + track->max.y) * 0.5f;

    // A mouse drag to the far left puts the sun out, as drawn and as labelled.
    const Vec2 start{(track->min.x + track->max.x) * 0.5f, midY};
    input().touchDown(kMousePointerId, start);
    frames(1);
    // Ends 40 to the left of the track, where the value must stop at 0 and not go below.
    input().touchMove(kMousePointerId, {track->min.x - 40, midY});
    frames(1);
    input().touchUp(kMousePointerId, {track->min.x - 40, midY});
    frames(1);
    EXPECT_FLOAT_EQ(slider().value(), 0.0f);
    EXPECT_FLOAT_EQ(drawn().sun.intensity, 0.0f);
    EXPECT_TRUE(ui().isTextShown("Sun 0.00"));

    // Right held for one second crosses half the range (the whole range takes two).
    input().pressKey(Key::Right);
    frames(60);
    input().releaseKey(Key::Right);
    frames(1);
    // Half the range in one second, starting from 0, gives 0.75, so the full range is 1.5. One
    // frame moves the slider by 1.5 / 120 = 0.0125, and the tolerance of 0.03 allows for two
    // frames more or less.
    EXPECT_NEAR(slider().value(), 0.75f, 0.03f);
    EXPECT_NEAR(drawn().sun.intensity, slider().value(), 1e-6f);
    frames(30);
    EXPECT_NEAR(slider().value(), 0.75f, 0.03f) << "stops when the key is up";

    // The stick: inside its dead zone nothing moves, pushed left it dims.
    input().connectPad(0);
    input().setPadAxis(PadAxis::LeftX, 0.1f);
    frames(30);
    EXPECT_NEAR(slider().value(), 0.75f, 0.03f);
    input().setPadAxis(PadAxis::LeftX, -1.0f);
    // At the speed of the key the remaining 0.75 would be used up in 60 frames, so 120 hold the
    // stick well past the end.
    frames(120);
    EXPECT_FLOAT_EQ(slider().value(), 0.0f) << "held past the end, it stays at the end";
    input().setPadAxis(PadAxis::LeftX, 0.0f);
    frames(1);
    EXPECT_FLOAT_EQ(drawn().sun.intensity, 0.0f);
    EXPECT_TRUE(ui().isTextShown("Sun 0.00"));
}

TEST_F(DemoScene, EscapeQuits) {
    // Several frames without input first, to show that the demo does not ask to quit by itself.
    frames(5);
    EXPECT_FALSE(game->engine().quitRequested());
    input().pressKey(Key::Escape);
    // One frame with the key down is enough; unlike Space on the button, Escape does not wait for
    // the release.
    frames(1);
    EXPECT_TRUE(game->engine().quitRequested());
}

}  // namespace
}  // namespace rf
