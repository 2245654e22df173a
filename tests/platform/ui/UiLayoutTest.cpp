/*
 * Checks where UI elements land in the window, in what order they are drawn, and what is cut off
 * or can be touched. A test either builds a small screen through UiWorld and reads it back through
 * windowRect, buildDrawList or hitTest, or calls layoutText directly. Elements are placed in
 * canvas units with y running up, while the expected values are window pixels with y running down,
 * so the numbers here are flipped and scaled by hand. In a 1280 x 720 window one unit is one
 * pixel.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiTestKit.h"

namespace rf {
namespace {

using uitest::UiWorld;

// An empty optional stops the helper before the lines that dereference it. ASSERT_TRUE returns
// from this function only, so the calling test goes on with its next check.
void expectRect(const std::optional<UiRectF>& r, Vec2 min, Vec2 max) {
    ASSERT_TRUE(r.has_value());
    EXPECT_NEAR(r->min.x, min.x, 0.01f);
    EXPECT_NEAR(r->min.y, min.y, 0.01f);
    EXPECT_NEAR(r->max.x, max.x, 0.01f);
    EXPECT_NEAR(r->max.y, max.y, 0.01f);
}

TEST(UiLayout, ElementsPinnedToCornersAndCentreFollowTheWindow) {
    UiWorld w;
    GameObject& canvas = w.canvas();
    // The anchor doubles as the pivot, so a corner element is placed by its own matching corner.
    // At scale 1 the offset {20, -20} puts this one 20 units right and 20 down, giving x 20..120
    // and y 20..70 in the window.
    w.rect(canvas, "TopLeft", {0, 1}, {20, -20}, {100, 50});
    w.rect(canvas, "TopRight", {1, 1}, {-20, -20}, {100, 50});
    w.rect(canvas, "BottomLeft", {0, 0}, {20, 20}, {100, 50});
    w.rect(canvas, "BottomRight", {1, 0}, {-20, 20}, {100, 50});
    w.rect(canvas, "Centre", {0.5f, 0.5f}, {0, 0}, {200, 100});
    GameObject& panel = w.stretched(canvas, "Panel");
    // The anchors span the whole canvas and sizeDelta is added to its size, so -40 leaves 20 units
    // free on each side.
    panel.getComponent<UiRect>()->sizeDelta = {-40, -40};

    for (Vec2 window : {Vec2(1280, 720), Vec2(2560, 1440), Vec2(1920, 720), Vec2(1024, 768)}) {
        SCOPED_TRACE(testing::Message() << window.x << "x" << window.y);
        // Only the window changes, so the layout must follow without the objects being made again.
        // At 1920 x 720 the ratios are 1.5 and 1 and s is about 1.22; at 2560 x 1440 both are 2
        // and so is s.
        w.ui->setWindowSize(window);
        // Matching width and height half and half: the geometric mean of the two ratios.
        const float s = std::sqrt(window.x / 1280.0f * (window.y / 720.0f));
        EXPECT_NEAR(canvas.getComponent<Canvas>()->scaleFactor(), s, 1e-4f);
        const float W = window.x, H = window.y;
        expectRect(w.ui->windowRect("Canvas/TopLeft"), {20 * s, 20 * s}, {120 * s, 70 * s});
        expectRect(w.ui->windowRect("Canvas/TopRight"), {W - 120 * s, 20 * s}, {W - 20 * s, 70 * s});
        expectRect(w.ui->windowRect("Canvas/BottomLeft"), {20 * s, H - 70 * s}, {120 * s, H - 20 * s});
        expectRect(w.ui->windowRect("Canvas/BottomRight"), {W - 120 * s, H - 70 * s},
                   {W - 20 * s, H - 20 * s});
        expectRect(w.ui->windowRect("Canvas/Centre"), {W / 2 - 100 * s, H / 2 - 50 * s},
                   {W / 2 + 100 * s, H / 2 + 50 * s});
        expectRect(w.ui->windowRect("Canvas/Panel"), {20 * s, 20 * s}, {W - 20 * s, H - 20 * s});
    }
}

TEST(UiLayout, LocalScaleAndPositionApplyAboutThePivotToTheWholeSubtree) {
    UiWorld w;
    GameObject& canvas = w.canvas();
    GameObject& star = w.rect(canvas, "Star", {0.5f, 0.5f}, {0, 0}, {100, 100});
    GameObject& inner = w.rect(star, "Inner", {0, 0}, {0, 0}, {50, 50});  // lower-left quarter
    // The star is centred at window point {640, 360}, so 100 units at scale 2 reach 100 pixels
    // each way: x 540..740, y 260..460. The inner rect doubles with it and keeps the lower-left
    // corner, which in window terms has the larger y.
    star.transform().setLocalScale({2, 2, 1});
    expectRect(w.ui->windowRect(star), {540, 260}, {740, 460});
    expectRect(w.ui->windowRect(inner), {540, 360}, {640, 460});

    star.transform().setLocalScale({1, 1, 1});
    // The centre moves from {640, 360} to {650, 340}, because 20 units up means a smaller window
    // y.
    star.transform().setLocalPosition({10, 20, 0});
    expectRect(w.ui->windowRect(star), {600, 290}, {700, 390});  // y up in canvas units
    // A zero scale still yields a rect, but an empty one, so a collapsed element differs from one
    // that has no rect.
    inner.transform().setLocalScale({0, 0, 1});
    std::optional<UiRectF> collapsed = w.ui->windowRect(inner);
    ASSERT_TRUE(collapsed);
    EXPECT_TRUE(collapsed->empty());
}

// Owner paths in drawing order, one entry per command, so an element that draws several commands
// is listed several times.
std::vector<std::string> drawnOwners(UiWorld& w) {
    std::vector<std::string> owners;
    for (const UiDrawCommand& c : w.ui->buildDrawList().commands) owners.push_back(c.owner);
    return owners;
}

TEST(UiLayout, DrawListPutsChildrenOverParentsAndLaterSiblingsOverEarlier) {
    UiWorld w;
    GameObject& back = w.canvas("Back");
    back.getComponent<Canvas>()->sortOrder = 1;
    w.rect(back, "Overlay", {0, 0}, {0, 0}, {10, 10}).addComponent<UiImage>();
    GameObject& canvas = w.canvas("Hud");
    GameObject& panel = w.stretched(canvas, "Panel");
    panel.addComponent<UiImage>();
    GameObject& a = w.rect(panel, "A", {0, 0}, {0, 0}, {10, 10});
    a.addComponent<UiImage>();
    w.rect(a, "A1", {0, 0}, {0, 0}, {5, 5}).addComponent<UiImage>();
    w.rect(panel, "B", {0, 0}, {0, 0}, {10, 10}).addComponent<UiImage>();
    GameObject& hidden = w.rect(panel, "Hidden", {0, 0}, {0, 0}, {10, 10});
    hidden.addComponent<UiImage>();
    hidden.setActive(false);
    GameObject& off = w.rect(panel, "Off", {0, 0}, {0, 0}, {10, 10});
    off.addComponent<UiImage>().setEnabled(false);

    // The canvas with the higher sort order is drawn last even though it was made first.
    EXPECT_EQ(drawnOwners(w), (std::vector<std::string>{"Hud/Panel", "Hud/Panel/A", "Hud/Panel/A/A1",
                                                        "Hud/Panel/B", "Back/Overlay"}));
    // Switching off the parent also takes out A, A1 and B, though none of them is switched off
    // itself.
    panel.setActive(false);
    EXPECT_EQ(drawnOwners(w), (std::vector<std::string>{"Back/Overlay"}));
}

TEST(UiLayout, ImagesCarryColourFillAndShape) {
    UiWorld w;
    GameObject& canvas = w.canvas();
    auto& bar = w.rect(canvas, "Bar", {0, 0}, {0, 0}, {200, 20}).addComponent<UiImage>();
    bar.color = {0, 1, 0, 1};
    bar.filled = true;
    bar.setFillAmount(1.7f);  // a target past full shows full
    EXPECT_EQ(bar.fillAmount(), 1.0f);
    bar.setFillAmount(0.25f);
    auto& icon = w.rect(canvas, "Icon", {0, 0}, {0, 0}, {20, 20}).addComponent<UiImage>();
    icon.setImageName("star");
    // The failed call must leave the earlier picture in place: the second command below still
    // carries the star.
    EXPECT_THROW(icon.setImageName("no-such-shape"), std::invalid_argument);

    const auto& cmds = w.ui->buildDrawList().commands;
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].kind, UiDrawCommand::Kind::Rect);
    EXPECT_EQ(cmds[0].fill, 0.25f);
    EXPECT_EQ(cmds[0].color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(cmds[1].kind, UiDrawCommand::Kind::Image);
    ASSERT_TRUE(cmds[1].image);
    const Image& star = *cmds[1].image;
    auto alphaAt = [&](int x, int y) { return star.rgba[(static_cast<size_t>(y) * star.width + x) * 4 + 3]; };
    EXPECT_EQ(alphaAt(star.width / 2, star.height / 2), 255);  // the middle is solid
    EXPECT_GT(alphaAt(star.width / 2, 8), 200);                // the top point
    EXPECT_EQ(alphaAt(2, 2), 0);                               // a corner is clear
}

TEST(UiLayout, LabelTextIsPlacedByAlignmentAndScaledWithTheCanvas) {
    UiWorld w;
    w.ui->setWindowSize({2560, 1440});
    GameObject& canvas = w.canvas();
    // The scale is 2 on this window. The rect hangs 10 units under the top edge and is 60 high, so
    // it covers y 10..70 in units and 20..140 in pixels, with its middle at 80.
    auto& label = w.rect(canvas, "Clock", {0.5f, 1}, {0, -10}, {400, 60}).addComponent<Label>();
    label.text = "01 : <color=red>05</color>";
    label.fontSize = 30;
    label.alignment = TextAlign::MiddleCenter;

    std::vector<UiDrawCommand> texts;
    for (const UiDrawCommand& c : w.ui->buildDrawList().commands)
        if (c.kind == UiDrawCommand::Kind::Text) texts.push_back(c);
    // The colour tag splits the text into two runs with one command each, and the tag itself is
    // not drawn.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "01 : ");
    EXPECT_EQ(texts[1].text, "05");
    EXPECT_EQ(texts[1].color, (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(texts[0].fontSize, 60.0f);
    EXPECT_EQ(texts[0].baseline, texts[1].baseline);
    EXPECT_NEAR(texts[1].min.x, texts[0].max.x, 0.5f);
    // Centred in the label's rect: 1280 is the middle of the window, y 20..140 the rect.
    EXPECT_NEAR((texts[0].min.x + texts[1].max.x) / 2, 1280.0f, 1.0f);
    EXPECT_NEAR((texts[0].min.y + texts[0].max.y) / 2, 80.0f, 1.0f);
    EXPECT_EQ(w.ui->labelText("Canvas/Clock"), "01 : 05");
    EXPECT_TRUE(w.ui->isTextShown("01 : 05"));
}

TEST(UiLayout, LabelsWrapBetweenWordsAndKeepLongWordsWhole) {
    const std::vector<TextRun> runs{{"ride the ridge", Color{}}};
    const float px = 20;
    // One pixel more than the last word needs is too narrow for two of these words side by side,
    // so three words give three lines.
    const float oneWord = measureUiText("ridge", px) + 1;
    TextLayoutOptions o;
    o.pixelSize = px;
    auto lines = layoutText(runs, {{0, 0}, {oneWord, 100}}, o);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "ride");
    EXPECT_EQ(lines[2].text, "ridge");
    EXPECT_LT(lines[0].min.y, lines[1].min.y);

    o.wrap = false;
    EXPECT_EQ(layoutText(runs, {{0, 0}, {oneWord, 100}}, o).size(), 1u);

    o.wrap = true;
    o.align = TextAlign::UpperRight;
    auto tiny = layoutText({{"unbreakable", Color{}}}, {{0, 0}, {5, 100}}, o);
    ASSERT_EQ(tiny.size(), 1u);
    EXPECT_NEAR(tiny[0].max.x, 5.0f, 0.01f);  // right-aligned, overflowing to the left

    auto split = layoutText({{"one\ntwo", Color{}}}, {{0, 0}, {500, 100}}, o);
    ASSERT_EQ(split.size(), 2u);
    EXPECT_GT(split[1].min.y, split[0].min.y);
}

TEST(UiLayout, ScrollViewContentIsClippedToItsViewport) {
    UiWorld w;
    GameObject& canvas = w.canvas();
    GameObject& list = w.rect(canvas, "List", {0, 0}, {100, 100}, {400, 200});
    // The list covers x 100..500 and, flipped from y 100..300, window y 420..620. Inside spans x
    // 450..550, so half of it shows; Outside spans x 800..900 and gives no command at all.
    GameObject& content = w.rect(list, "Content", {0, 0}, {0, 0}, {1000, 200});
    auto& view = list.addComponent<ScrollView>();
    view.content = content.refAs<GameObject>();
    w.rect(content, "Inside", {0, 0}, {350, 0}, {100, 100}).addComponent<UiImage>();
    w.rect(content, "Outside", {0, 0}, {700, 0}, {100, 100}).addComponent<UiImage>();

    const auto& cmds = w.ui->buildDrawList().commands;
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].owner, "Canvas/List/Content/Inside");
    EXPECT_TRUE(cmds[0].clipped);
    EXPECT_EQ(cmds[0].clipMin, (Vec2{100, 420}));
    EXPECT_EQ(cmds[0].clipMax, (Vec2{500, 620}));
    // What is clipped away cannot be touched either.
    EXPECT_EQ(w.ui->hitTest({480, 570}), content.transform().find("Inside")
                                             ? &content.transform().find("Inside")->gameObject()
                                             : nullptr);
    // This point lies within Inside's own rect but past the clip edge at x 500; the next one lies
    // within Outside.
    EXPECT_EQ(w.ui->hitTest({520, 570}), nullptr);
    EXPECT_EQ(w.ui->hitTest({850, 570}), nullptr);
}

}  // namespace
}  // namespace rf
