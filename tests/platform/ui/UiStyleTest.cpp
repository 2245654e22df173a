/*
 * Checks how image and label styles turn into draw commands, how built-in pictures are made and
 * derived, and how scroll views clip drawing and presses. The style tests set fields on a
 * component and call commandsOf, which rebuilds the draw list and picks out one element by its
 * path. Within that result commands run from back to front: shadow, outline, then the element
 * itself. Derived pictures are judged by their coverage and, where caching matters, by pointer.
 */
#include <gtest/gtest.h>

#include "platform/render/gl/UiPass.h"
#include "platform/ui/IconShapes.h"
#include "platform/ui/ImageEffects.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProceduralImages.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiTestKit.h"

namespace rf {
namespace {

using uitest::ButtonLog;
using uitest::UiWorld;

// Returns copies, so a result can still be compared with one taken after the element has changed.
// The path must match exactly; a child's commands are not included.
std::vector<UiDrawCommand> commandsOf(UiWorld& w, const std::string& owner) {
    std::vector<UiDrawCommand> out;
    for (const UiDrawCommand& c : w.ui->buildDrawList().commands)
        if (c.owner == owner) out.push_back(c);
    return out;
}

// Mean alpha from 0 to 1: a picture with half its pixels at 255 and half at 0 gives 0.5. The size
// must not be zero, since the sum is divided by it.
float coverage(const Image& img) {
    double sum = 0;
    for (size_t i = 3; i < img.rgba.size(); i += 4) sum += img.rgba[i];
    return static_cast<float>(sum / (255.0 * img.width * img.height));
}

TEST(UiStyle, UnstyledImagesAndLabelsDrawAsBefore) {
    // Every screen made before the styles existed must keep its one plain command per image.
    const char* names[] = {"", "circle", "ring", "roundedRect", "star", "arrowLeft", "arrowUp"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        UiWorld w;
        GameObject& canvas = w.canvas();
        GameObject& o = w.rect(canvas, "Box", {0, 0}, {100, 100}, {200, 120});
        auto& img = o.addComponent<UiImage>();
        img.setImageName(name);
        img.color = {0.2f, 0.4f, 0.6f, 0.8f};
        auto cmds = commandsOf(w, "Canvas/Box");
        ASSERT_EQ(cmds.size(), 1u);
        EXPECT_EQ(cmds[0].kind, *name ? UiDrawCommand::Kind::Image : UiDrawCommand::Kind::Rect);
        EXPECT_EQ(cmds[0].image, *name ? proceduralImage(name) : nullptr);
        EXPECT_EQ(cmds[0].color, img.color);
        EXPECT_FALSE(cmds[0].gradient);
        // A lower edge at y 100 and a height of 120 mean y 100..220 counted up, which is 500..620
        // counted down in a 720-pixel window.
        EXPECT_EQ(cmds[0].min, (Vec2{100, 500}));
        EXPECT_EQ(cmds[0].max, (Vec2{300, 620}));
    }
    UiWorld w;
    GameObject& canvas = w.canvas();
    w.rect(canvas, "Text", {0, 0}, {0, 0}, {400, 100}).addComponent<Label>().text = "Ready";
    auto cmds = commandsOf(w, "Canvas/Text");
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_FALSE(cmds[0].bold);
    EXPECT_EQ(cmds[0].outlineWidth, 0.0f);
}

// The canvas on a 2560 x 1440 window: two window pixels per canvas unit.
struct DoubleScale {
    // Members are initialised in this order, and canvas needs w to exist already. The window is
    // resized in the constructor body, after the canvas was made.
    UiWorld w;
    GameObject& canvas = w.canvas();
    DoubleScale() { w.ui->setWindowSize({2560, 1440}); }
    UiImage& image(const std::string& name, const std::string& picture, Vec2 size = {200, 100}) {
        auto& img = w.rect(canvas, name, {0, 0}, {100, 100}, size).addComponent<UiImage>();
        img.setImageName(picture);
        return img;
    }
};

TEST(UiStyle, RoundedShapesDrawFromTheirDistanceInCanvasUnits) {
    DoubleScale s;
    s.image("Rounded", "roundedRect").cornerRadius = 10;
    s.image("Pill", "pill");
    s.image("Plain", "").cornerRadius = 6;
    s.image("Ring", "circle", {100, 100}).outlineWidth = 4;
    struct Case {
        const char* owner;
        float radius, outline;
    };
    // Sizes are window pixels, double the canvas units: radius 10 becomes 20 and outline 4 becomes
    // 8. The pill and the ring set no radius and get half their shorter side, 200 / 2 = 100.
    const Case cases[] = {
        {"Canvas/Rounded", 20, 0}, {"Canvas/Pill", 100, 0}, {"Canvas/Plain", 12, 0}, {"Canvas/Ring", 100, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owner);
        auto cmds = commandsOf(s.w, c.owner);
        ASSERT_EQ(cmds.size(), 1u);
        EXPECT_EQ(cmds[0].kind, UiDrawCommand::Kind::Shape);
        EXPECT_FLOAT_EQ(cmds[0].cornerRadius, c.radius);
        EXPECT_FLOAT_EQ(cmds[0].outlineWidth, c.outline);
    }
}

TEST(UiStyle, GradientRunsDownAndTakesTheButtonTint) {
    UiWorld w;
    GameObject& canvas = w.canvas();
    Button& b = w.button(canvas, "Go", {300, 300});
    UiImage& img = *b.gameObject().getComponent<UiImage>();
    img.color = {1, 1, 0, 1};
    img.gradient = Color{1, 0, 0, 1};
    b.interactable = false;  // tinted by the disabled colour
    auto cmds = commandsOf(w, "Canvas/Go");
    ASSERT_EQ(cmds.size(), 1u);
    ASSERT_TRUE(cmds[0].gradient);
    // The tint multiplies both ends channel by channel, alpha included: {1, 1, 0, 1} and {1, 0, 0,
    // 1} are each taken times 0.784 for colour and 0.502 for alpha.
    EXPECT_EQ(cmds[0].color, (Color{0.784f, 0.784f, 0, 0.502f}));
    EXPECT_EQ(cmds[0].bottomColor, (Color{0.784f, 0, 0, 0.502f}));
}

TEST(UiStyle, ShadowsSitBelowRightAndOutlinesUnderIcons) {
    DoubleScale s;
    UiImage& box = s.image("Box", "roundedRect");
    box.shadow = {0, 0, 0, 0.5f};
    UiImage& icon = s.image("Icon", "trophy", {100, 100});
    icon.shadow = {0, 0, 0, 0.5f};
    icon.outlineWidth = 3;
    icon.outlineColor = {0, 0, 1, 1};

    auto boxCmds = commandsOf(s.w, "Canvas/Box");
    ASSERT_EQ(boxCmds.size(), 2u);
    EXPECT_EQ(boxCmds[0].kind, UiDrawCommand::Kind::Shape) << "the shadow of a box is a soft box";
    EXPECT_EQ(boxCmds[0].min, boxCmds[1].min + Vec2(8, 8)) << "4 units below and right";
    EXPECT_FLOAT_EQ(boxCmds[0].softness, 12.0f);
    EXPECT_EQ(boxCmds[1].kind, UiDrawCommand::Kind::Image) << "the box itself keeps its picture";

    auto iconCmds = commandsOf(s.w, "Canvas/Icon");
    ASSERT_EQ(iconCmds.size(), 3u) << "shadow, outline, icon";
    // 12 window pixels of blur on a 200-pixel rect: 15 of the picture's 256.
    EXPECT_EQ(iconCmds[0].image, softenedImage(proceduralImage("trophy"), 15));
    EXPECT_EQ(iconCmds[1].color, icon.outlineColor);
    // The outline is a larger picture of its own in the outline colour, so it shows as a rim
    // around the icon drawn over it.
    EXPECT_GT(coverage(*iconCmds[1].image), coverage(*iconCmds[2].image));
    EXPECT_EQ(iconCmds[2].image, proceduralImage("trophy"));
}

TEST(UiStyle, LabelShadowOutlineAndBold) {
    DoubleScale s;
    auto& label = s.w.rect(s.canvas, "Title", {0, 0}, {0, 0}, {600, 100}).addComponent<Label>();
    label.text = "<color=red>Level</color> 1";
    label.shadowColor = {0, 0, 0, 0.5f};
    label.outlineColor = {0, 0, 0, 1};
    label.bold = true;
    auto cmds = commandsOf(s.w, "Canvas/Title");
    // The first three commands belong to the red run and the last three to the plain one. The
    // colour tag recolours the text but not its shadow.
    ASSERT_EQ(cmds.size(), 6u) << "two runs, each with shadow, outline and text";
    EXPECT_EQ(cmds[0].min, cmds[2].min + Vec2(4, 4));
    EXPECT_EQ(cmds[0].color, (Color{0, 0, 0, 0.5f}));
    EXPECT_FLOAT_EQ(cmds[1].outlineWidth, 4.0f);
    EXPECT_EQ(cmds[2].color, (Color{1, 0, 0, 1}));
    for (const UiDrawCommand& c : cmds) EXPECT_TRUE(c.bold);

    // The bold face is wider, and layout measures with it.
    EXPECT_GT(measureUiText("Level", 40, true), measureUiText("Level", 40, false));
    label.bold = false;
    auto regular = commandsOf(s.w, "Canvas/Title");
    EXPECT_LT(regular[2].max.x - regular[2].min.x, cmds[2].max.x - cmds[2].min.x);
}

TEST(UiStyle, BuiltInIconsArePaintedCrispAndDistinct) {
    const char* names[] = {"lock",        "gear",         "coin", "cart",  "home",  "trophy",
                           "flag",        "clock",        "play", "check", "close", "music",
                           "speaker",     "gift",         "info", "bike",  "pill",  "starOutline",
                           "chevronLeft", "chevronRight", "exit", "retry"};
    std::vector<std::shared_ptr<const Image>> seen;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(hasProceduralImage(name));
        auto img = proceduralImage(name);
        ASSERT_TRUE(img);
        EXPECT_EQ(img->width, 256);
        EXPECT_EQ(img->height, 256);
        float c = coverage(*img);
        EXPECT_GT(c, 0.04f) << "something is drawn";
        EXPECT_LT(c, 0.75f) << "not a filled square";
        // The border rows stay clear, so outlines and shadows are not cut at the edge.
        for (int x = 0; x < 256; ++x) {
            EXPECT_EQ(img->rgba[x * 4 + 3], 0) << "top row";
            EXPECT_EQ(img->rgba[(255 * 256 + x) * 4 + 3], 0) << "bottom row";
        }
        // Edges are anti-aliased: partly covered pixels exist.
        bool soft = false;
        for (size_t i = 3; i < img->rgba.size() && !soft; i += 4)
            soft = img->rgba[i] > 20 && img->rgba[i] < 235;
        EXPECT_TRUE(soft);
        for (const auto& other : seen) EXPECT_NE(img->rgba, other->rgba) << "two icons alike";
        seen.push_back(img);
    }
    // Ties the list above to the shapes that exist: an icon added to iconShapes without a name
    // here fails this count.
    EXPECT_EQ(iconShapes().size(), std::size(names));
}

TEST(UiStyle, DerivedPicturesAreMadeOnceAndFollowTheShape) {
    auto star = proceduralImage("starOutline");
    auto grown = grownImage(star, 6);
    // Shared pointers compare by address, so this holds only if the second call hands back the
    // first result. The icon shadow check relies on the same caching in softenedImage.
    EXPECT_EQ(grown, grownImage(star, 6)) << "cached";
    EXPECT_NE(grown, grownImage(star, 8));
    EXPECT_GT(coverage(*grown), coverage(*star));
    auto soft = softenedImage(star, 10);
    EXPECT_NEAR(coverage(*soft), coverage(*star), 0.02f) << "a blur moves coverage, it does not add any";
    EXPECT_EQ(grownImage(nullptr, 3), nullptr);
    auto broken = std::make_shared<Image>();
    // A 4 x 4 picture needs 64 bytes of RGBA. With none, size and data disagree, and the result is
    // null just as for a null picture.
    broken->width = 4;
    broken->height = 4;  // and no pixels
    EXPECT_EQ(softenedImage(broken, 3), nullptr);
}

// --- clipping ---------------------------------------------------------------------------

TEST(UiClip, NestedListsClipToBothViewportsAndLabelsAreClippedToo) {
    UiWorld w;
    GameObject& canvas = w.canvas();
    GameObject& outer = w.rect(canvas, "Outer", {0, 0}, {100, 100}, {400, 200});
    GameObject& outerContent = w.rect(outer, "Content", {0, 0}, {0, 0}, {1000, 200});
    outer.addComponent<ScrollView>().content = outerContent.refAs<GameObject>();
    // The inner list starts at x 100 + 300 and y 100 + 50, so it covers x 400..700 and y 150..250
    // counted up, or 470..570 counted down. Name spans x 450..650, wholly inside the inner view,
    // so it is the outer one that cuts it.
    GameObject& inner = w.rect(outerContent, "Inner", {0, 0}, {300, 50}, {300, 100});
    GameObject& innerContent = w.rect(inner, "Content", {0, 0}, {0, 0}, {900, 100});
    inner.addComponent<ScrollView>().content = innerContent.refAs<GameObject>();
    w.rect(innerContent, "Name", {0, 0}, {50, 0}, {200, 100}).addComponent<Label>().text = "Slot";

    auto cmds = commandsOf(w, "Canvas/Outer/Content/Inner/Content/Name");
    ASSERT_FALSE(cmds.empty());
    for (const UiDrawCommand& c : cmds) {
        EXPECT_TRUE(c.clipped);
        // Outer view x 100..500, inner view x 400..700: they meet in 400..500.
        EXPECT_EQ(c.clipMin, (Vec2{400, 470}));
        EXPECT_EQ(c.clipMax, (Vec2{500, 570}));
    }
}

TEST(UiClip, PressesOutsideTheViewportMissButtonsClippedAway) {
    UiWorld w;
    GameObject& canvas = w.canvas();
    // Made before the list, so it lies under the slot. It spans x 550..750 and the slot x
    // 450..650, so at x 600 the slot would take the press if clipping were ignored.
    Button& behind = w.button(canvas, "Behind", {650, 150}, {200, 200});  // right of the list
    GameObject& list = w.rect(canvas, "List", {0, 0}, {100, 100}, {400, 200});
    GameObject& content = w.rect(list, "Content", {0, 0}, {0, 0}, {1000, 200});
    list.addComponent<ScrollView>().content = content.refAs<GameObject>();
    Button& slot = w.button(content, "Slot", {450, 100}, {200, 100});  // x 450..650: half out
    // The listeners hold the address of their log, so the logs are built in place and stay put
    // while taps are sent.
    ButtonLog slotLog(slot), behindLog(behind);
    w.frame();

    auto tapAt = [&](Vec2 p) {
        // Press and release each get a frame of their own, with the same pointer id to pair them.
        w.ui->pointerDown(7, p);
        w.frame();
        w.ui->pointerUp(7, p);
        w.frame();
    };
    tapAt({600, 570});  // over the slot's clipped-away half
    EXPECT_EQ(slotLog.presses, 0);
    EXPECT_EQ(behindLog.clicks, 1) << "what shows there gets the press";
    tapAt({480, 570});  // over the slot's shown half
    EXPECT_EQ(slotLog.clicks, 1);
}

TEST(UiClip, ScissorBoxesRunUpFromTheBottomAndKeepPartPixels) {
    UiDrawCommand cmd;
    EXPECT_FALSE(gl::uiScissor(cmd, 720).on);
    cmd.clipped = true;
    // The box grows outward to whole pixels: x 100.4..500.5 becomes 100..501, 401 wide, and y
    // 420.2..620 becomes 420..620, 200 high. GL counts y up from the bottom, so the box starts at
    // 720 - 620 = 100.
    cmd.clipMin = {100.4f, 420.2f};
    cmd.clipMax = {500.5f, 620.0f};
    gl::UiScissor s = gl::uiScissor(cmd, 720);
    EXPECT_TRUE(s.on);
    EXPECT_EQ(s.x, 100);
    EXPECT_EQ(s.y, 100);  // 720 - 620
    EXPECT_EQ(s.w, 401);
    EXPECT_EQ(s.h, 200);
    // The right edge now lies left of the left edge. The scissor must stay on with width 0,
    // because off would draw everywhere and GL rejects a negative width.
    cmd.clipMax = {50, 50};  // empty: nothing drawn
    s = gl::uiScissor(cmd, 720);
    EXPECT_TRUE(s.on);
    EXPECT_EQ(s.w, 0);
}

}  // namespace
}  // namespace rf
