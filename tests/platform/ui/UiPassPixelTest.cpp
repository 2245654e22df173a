/*
 * Draws hand-made commands through the GL render path and checks the colours that come back. A
 * test fills a command list, and draw hands it to the render system, runs the host and returns the
 * captured window; the test then samples single points or counts lit pixels. The list has to be in
 * place before the run, and the capture comes after it. Where no window can be opened the tests
 * are skipped rather than failed.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/host/Host.h"
#include "platform/render/PixelCheck.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/XvfbDisplay.h"

namespace rf {
namespace {

using testing::at;
using testing::Rgb;

::testing::AssertionResult near(Rgb got, Rgb want, int tolerance = 12) {
    return testing::nearColour(got, want, tolerance);
}

// Leaves the other fields at their defaults, the kind included, so callers turn on clipping, a
// gradient or a shape themselves.
UiDrawCommand rect(Vec2 min, Vec2 max, Color color) {
    UiDrawCommand c;
    c.min = min;
    c.max = max;
    c.color = color;
    return c;
}

// The GL UI pass on a 640 x 360 window over black (no camera): what the draw list asks for is
// what lands on the pixels.
class UiPassPixels : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        host = testing::openPixelTestWindow(why);
        // A skip in SetUp also keeps the test body from running, so draw can use host without a
        // null check.
        if (!host) GTEST_SKIP() << why;
    }
    Image draw(std::vector<UiDrawCommand> commands) {
        RenderSystem::install(engine).uiDrawList().commands = std::move(commands);
        host->run(engine);
        return RenderSystem::install(engine).captureWindow();
    }

    Engine engine;
    std::unique_ptr<Host> host;
};

TEST_F(UiPassPixels, ClippedCommandsDrawOnlyInsideTheirClipAndOthersEverywhere) {
    UiDrawCommand slot = rect({100, 100}, {400, 200}, {1, 0, 0, 1});
    slot.clipped = true;
    // Slot and clip meet in x 150..250, y 100..150. The points sampled below are one in that area
    // and three that are inside the slot but outside the clip.
    slot.clipMin = {150, 50};
    slot.clipMax = {250, 150};
    UiDrawCommand label;
    label.kind = UiDrawCommand::Kind::Text;
    label.text = "MMMMMMMM";
    label.min = {100, 220};
    label.max = {400, 260};
    label.fontSize = 36;
    label.color = {1, 1, 1, 1};
    label.clipped = true;
    label.clipMin = {150, 200};
    label.clipMax = {250, 300};
    UiDrawCommand after = rect({300, 20}, {340, 60}, {1, 1, 0, 1});  // no clip: the scissor is off again
    Image img = draw({slot, label, after});
    ASSERT_EQ(img.width, 640);

    EXPECT_TRUE(near(at(img, 200, 120), {255, 0, 0})) << "inside the clip";
    EXPECT_TRUE(near(at(img, 120, 120), {0, 0, 0})) << "left of the clip";
    EXPECT_TRUE(near(at(img, 300, 120), {0, 0, 0})) << "right of the clip";
    EXPECT_TRUE(near(at(img, 200, 180), {0, 0, 0})) << "below the clip (window y runs down)";
    EXPECT_TRUE(near(at(img, 320, 40), {255, 255, 0})) << "an unclipped command after clipped ones";
    int inside = 0, outside = 0;
    // The scan starts below the red slot, so only the label can light these pixels.
    for (int y = 210; y < 270; ++y)
        for (int x = 100; x < 400; ++x) {
            bool lit = at(img, x, y).r > 128;
            (x >= 150 && x < 250 ? inside : outside) += lit;
        }
    EXPECT_GT(inside, 100) << "the label shows inside its clip";
    EXPECT_EQ(outside, 0) << "and nowhere else";
}

TEST_F(UiPassPixels, ShapesGradientsAndBoldText) {
    UiDrawCommand pill = rect({400, 220}, {600, 300}, {0, 1, 0, 1});
    pill.kind = UiDrawCommand::Kind::Shape;
    // Half the pill's height of 80, so the ends are half circles. Point {403, 223} is about 52
    // pixels from the corner's centre at {440, 260}, beyond the radius of 40, and stays black.
    pill.cornerRadius = 40;
    pill.outlineWidth = 6;
    pill.outlineColor = {1, 1, 1, 1};
    UiDrawCommand fade = rect({20, 250}, {120, 350}, {1, 0, 0, 1});
    fade.gradient = true;
    fade.bottomColor = {0, 0, 1, 1};
    UiDrawCommand regular;
    regular.kind = UiDrawCommand::Kind::Text;
    regular.text = "Ride";
    regular.min = {20, 20};
    regular.max = {220, 80};
    regular.fontSize = 40;
    regular.color = {1, 1, 1, 1};
    UiDrawCommand bold = regular;
    bold.bold = true;
    bold.min.y += 80;
    bold.max.y += 80;
    Image img = draw({pill, fade, regular, bold});

    EXPECT_TRUE(near(at(img, 500, 260), {0, 255, 0})) << "fill";
    EXPECT_TRUE(near(at(img, 500, 222), {255, 255, 255})) << "the border inside the top edge";
    EXPECT_TRUE(near(at(img, 598, 260), {255, 255, 255})) << "the border at the round end";
    EXPECT_TRUE(near(at(img, 403, 223), {0, 0, 0})) << "cut off by the rounding";
    // Two rows down out of 100, about 2 percent of the red has turned to blue: 255 * 0.02 is about
    // 5.
    EXPECT_TRUE(near(at(img, 70, 252), {250, 0, 5}, 16)) << "the gradient's top";
    EXPECT_TRUE(near(at(img, 70, 348), {5, 0, 250}, 16)) << "the gradient's bottom";
    auto lit = [&](int y0) {
        int n = 0;
        for (int y = y0; y < y0 + 60; ++y)
            for (int x = 20; x < 220; ++x) n += at(img, x, y).r > 128;
        return n;
    };
    // Multiplying before dividing keeps the ratio from being cut to 1 in integer arithmetic: 400
    // lit pixels in the regular text ask for more than 500 in bold.
    EXPECT_GT(lit(100), lit(20) * 5 / 4) << "bold strokes cover more";
}

}  // namespace
}  // namespace rf
