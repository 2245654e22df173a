/*
 * Drives the focus ring of a navigation canvas through arrows, d-pad, stick and pointer, and
 * checks which button it lands on and what Return or the pad's A then clicks. The FocusWorld tests
 * feed input into a small button grid, run frames so the UI reads it, and compare the focused
 * path. The first move on a fresh canvas just shows the ring, so these tests spend one tap on that
 * before they check movement. The geometry test at the end works on plain rectangles without a
 * world.
 */
#include <gtest/gtest.h>

#include "platform/ui/FocusNavigation.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiTestKit.h"

namespace rf {
namespace {

using uitest::ButtonLog;
using uitest::UiWorld;

// A navigation canvas with a 3 x 2 grid of buttons: A B C on the top row, D E F below.
// Canvas units are window pixels here (1280 x 720); the top row sits at y 500, the bottom at 300.
struct FocusWorld {
    UiWorld w;
    GameObject& canvas = w.canvas();
    std::map<std::string, Button*> buttons;

    FocusWorld() {
        canvas.getComponent<Canvas>()->navigation = true;
        const char* names[] = {"A", "B", "C", "D", "E", "F"};
        // i % 3 gives the column and i < 3 the row: E is i = 4, so it sits at x 300 + 200 * 1 =
        // 500, y 300.
        for (int i = 0; i < 6; ++i)
            buttons[names[i]] =
                &w.button(canvas, names[i], {300.0f + 200.0f * (i % 3), i < 3 ? 500.0f : 300.0f});
        w.frame();
    }
    // Runs one frame with the key down and one with it up, so the UI sees both edges and a second
    // tap of the same key counts as a new press. Tests that look at the held state call pressKey
    // and releaseKey themselves.
    void tap(Key k) {
        w.input->pressKey(k);
        w.frame();
        w.input->releaseKey(k);
        w.frame();
    }
    std::string focus() const { return w.ui->focusedPath(); }
};

TEST(UiFocus, ArrowsMoveBetweenNeighboursInAGrid) {
    FocusWorld f;
    EXPECT_EQ(f.focus(), "") << "no ring before the first arrow";
    f.tap(Key::Down);
    EXPECT_EQ(f.focus(), "Canvas/A") << "the first arrow shows the focus top-left";

    struct Step {
        Key key;
        const char* expected;
    };
    // Each step starts where the one before it ended, beginning at A. The second Right on C and
    // the second Up on B have nothing ahead, so the focus must stay there and not wrap round.
    const Step steps[] = {{Key::Right, "Canvas/B"}, {Key::Right, "Canvas/C"}, {Key::Right, "Canvas/C"},
                          {Key::Down, "Canvas/F"},  {Key::Left, "Canvas/E"},  {Key::Up, "Canvas/B"},
                          {Key::Up, "Canvas/B"},    {Key::Left, "Canvas/A"},  {Key::Down, "Canvas/D"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.expected);
        f.tap(s.key);
        EXPECT_EQ(f.focus(), s.expected);
    }
}

TEST(UiFocus, DefaultFocusButtonTakesTheFirstArrow) {
    FocusWorld f;
    f.buttons["E"]->defaultFocus = true;
    // The arrow's direction plays no part here: the move is spent on showing the ring, and
    // defaultFocus puts it on E instead of the top-left A.
    f.tap(Key::Left);
    EXPECT_EQ(f.focus(), "Canvas/E");
}

TEST(UiFocus, DPadAndStickMoveTheFocusTooTheStickWithRepeat) {
    FocusWorld f;
    f.w.input->connectPad(0);
    f.w.input->pressPadButton(PadButton::DPadRight);
    f.w.frame();
    f.w.input->releasePadButton(PadButton::DPadRight);
    f.w.frame();
    EXPECT_EQ(f.focus(), "Canvas/A");

    f.w.input->setPadAxis(PadAxis::LeftX, 0.3f);  // inside the dead zone
    for (int i = 0; i < 10; ++i) f.w.frame();
    EXPECT_EQ(f.focus(), "Canvas/A");

    f.w.input->setPadAxis(PadAxis::LeftX, 0.9f);
    f.w.frame();
    EXPECT_EQ(f.focus(), "Canvas/B") << "leaning past the threshold moves once at once";
    for (int i = 0; i < 12; ++i) f.w.frame();  // 0.2 s: still inside the repeat delay
    EXPECT_EQ(f.focus(), "Canvas/B");
    // The stick has now been held for 12 + 18 = 30 frames after its first move, 0.5 s at 60 frames
    // a second. C ends the row, so further repeats would read C too: this proves at least one
    // repeat, not how many.
    for (int i = 0; i < 18; ++i) f.w.frame();  // past 0.4 s the held stick repeats
    EXPECT_EQ(f.focus(), "Canvas/C");
}

TEST(UiFocus, ReturnClicksTheFocusedButtonThroughTheInput) {
    FocusWorld f;
    ButtonLog log(*f.buttons["B"]);
    f.tap(Key::Right);
    f.tap(Key::Right);
    ASSERT_EQ(f.focus(), "Canvas/B");

    f.w.input->pressKey(Key::Return);
    f.w.frame();
    EXPECT_EQ(log.presses, 1);
    EXPECT_EQ(log.clicks, 0) << "held: pressed, not yet clicked";
    EXPECT_TRUE(f.buttons["B"]->isHeld());
    f.w.input->releaseKey(Key::Return);
    f.w.frame();
    EXPECT_EQ(log.releases, 1);
    EXPECT_EQ(log.clicks, 1);

    // Pressed and let go between two frames still clicks once; the pad's A does the same.
    f.w.input->pressKey(Key::Return);
    f.w.input->releaseKey(Key::Return);
    f.w.frame();
    EXPECT_EQ(log.clicks, 2);
    f.w.input->connectPad(0);
    // The third activation: the totals of 3 below count the held Return, the quick Return and this
    // pad press.
    f.w.input->pressPadButton(PadButton::A);
    f.w.frame();
    f.w.input->releasePadButton(PadButton::A);
    f.w.frame();
    EXPECT_EQ(log.presses, 3);
    EXPECT_EQ(log.releases, 3);
    EXPECT_EQ(log.clicks, 3);
}

TEST(UiFocus, ReturnWithoutAShownFocusClicksNothingAndEscapeStaysTheBackKey) {
    FocusWorld f;
    ButtonLog log(*f.buttons["A"]);
    f.tap(Key::Return);
    EXPECT_EQ(log.presses, 0);
    f.tap(Key::Down);
    f.w.input->pressKey(Key::Escape);
    f.w.frame();
    EXPECT_TRUE(f.w.input->backKeyDown());
    EXPECT_EQ(f.focus(), "Canvas/A");
}

TEST(UiFocus, AModalDialogKeepsTheFocusInside) {
    FocusWorld f;
    // A full-screen dimmer in front of the grid, with a dialog of two buttons on it.
    GameObject& dimmer = f.w.stretched(f.canvas, "Dimmer");
    dimmer.addComponent<UiImage>().color = {0, 0, 0, 0.5f};
    Button& yes = f.w.button(dimmer, "Yes", {500, 200});
    f.w.button(dimmer, "No", {800, 200});
    ButtonLog log(yes);
    dimmer.setActive(false);
    f.tap(Key::Up);
    ASSERT_EQ(f.focus(), "Canvas/A");

    // The dialog opens over the focused button: the focus moves into it.
    dimmer.setActive(true);
    // Yes is the nearer of the two: from A at (300, 500) it is 200 across and 300 down, while No
    // is 500 across and 300 down.
    f.w.frame();
    EXPECT_EQ(f.focus(), "Canvas/Dimmer/Yes");
    for (Key k : {Key::Up, Key::Left, Key::Up}) {
        f.tap(k);
        EXPECT_EQ(f.focus(), "Canvas/Dimmer/Yes") << "the grid behind is out of reach";
    }
    f.tap(Key::Right);
    EXPECT_EQ(f.focus(), "Canvas/Dimmer/No");
    f.tap(Key::Left);
    f.tap(Key::Return);
    EXPECT_EQ(log.clicks, 1);

    // The dialog closes: the focus returns to the grid, to the button nearest where it was.
    dimmer.setActive(false);
    // The focus was on Yes at (500, 200), so E at (500, 300) is 100 away, while D and F are about
    // 224 away.
    f.w.frame();
    EXPECT_EQ(f.focus(), "Canvas/E");
}

TEST(UiFocus, HiddenAndUnusableButtonsAreSkipped) {
    FocusWorld f;
    f.w.engine.find("Canvas/B")->setActive(false);
    f.buttons["C"]->interactable = false;
    f.tap(Key::Up);
    ASSERT_EQ(f.focus(), "Canvas/A");
    // E is 200 ahead of A and 200 aside, and sideways counts double: 200 + 2 * 200 = 600. F costs
    // 400 + 2 * 200 = 800, and D is straight below, so not ahead at all.
    f.tap(Key::Right);
    EXPECT_EQ(f.focus(), "Canvas/E") << "B is hidden and C switched off: E is the nearest to the right";

    // A panel slid off the window keeps its buttons out of reach.
    f.w.button(f.canvas, "OffScreen", {1500, 500});
    f.tap(Key::Right);
    EXPECT_EQ(f.focus(), "Canvas/F");
    // OffScreen at x 1500 lies to the right of F but past the 1280-wide window, so F keeps the
    // focus.
    f.tap(Key::Right);
    EXPECT_EQ(f.focus(), "Canvas/F");
    f.tap(Key::Left);

    // The focused button goes away: the nearest remaining one takes the focus.
    f.w.engine.find("Canvas/E")->setActive(false);
    f.w.frame();
    // D and F are both 200 away from E, so the tie may go either way and both answers pass.
    EXPECT_TRUE(f.focus() == "Canvas/D" || f.focus() == "Canvas/F") << f.focus();
}

TEST(UiFocus, APointerHidesTheRingUntilTheNextArrow) {
    FocusWorld f;
    f.tap(Key::Right);
    f.tap(Key::Right);
    ASSERT_EQ(f.focus(), "Canvas/B");
    // The touch lands clear of the buttons, so the ring goes because a pointer was used, not
    // because a button was pressed.
    f.w.ui->pointerDown(1, {20, 20});
    f.w.frame();
    f.w.ui->pointerUp(1, {20, 20});
    f.w.frame();
    EXPECT_EQ(f.focus(), "");
    ButtonLog log(*f.buttons["B"]);
    f.tap(Key::Return);
    EXPECT_EQ(log.presses, 0) << "a hidden focus clicks nothing";
    f.tap(Key::Right);
    EXPECT_EQ(f.focus(), "Canvas/B")
        << "the next arrow shows the ring where the focus was, without moving it";
}

TEST(UiFocus, CanvasesWithoutNavigationIgnoreArrows) {
    FocusWorld f;
    // Switches off the flag that the FocusWorld constructor set, after a frame has already run
    // with it on.
    f.canvas.getComponent<Canvas>()->navigation = false;
    f.tap(Key::Right);
    EXPECT_EQ(f.focus(), "");
    EXPECT_TRUE(f.w.ui->focusableButtons().empty());
}

TEST(UiFocus, TheRingIsDrawnAroundTheFocusedButton) {
    FocusWorld f;
    f.tap(Key::Right);
    const auto& cmds = f.w.ui->buildDrawList().commands;
    std::optional<UiRectF> button = f.w.ui->windowRect("Canvas/A");
    ASSERT_TRUE(button);
    int rings = 0;
    for (const UiDrawCommand& c : cmds)
        if (c.owner == "focus:Canvas/A") {
            ++rings;
            EXPECT_EQ(c.kind, UiDrawCommand::Kind::Shape);
            EXPECT_GT(c.outlineWidth, 0);
            // Window y grows downwards, so these two checks mean the ring reaches past the
            // button's left and bottom edges.
            EXPECT_LT(c.min.x, button->min.x);
            EXPECT_GT(c.max.y, button->max.y);
        }
    EXPECT_GE(rings, 1);
    EXPECT_EQ(cmds.back().owner, "focus:Canvas/A") << "the ring draws over the buttons";
}

// A 400-wide list at canvas x 100..500 holding ten 100-wide buttons, 150 apart; the view
// shows about three.
TEST(UiFocus, FocusingAButtonInAScrollViewScrollsItIntoView) {
    UiWorld w;
    GameObject& canvas = w.canvas();
    canvas.getComponent<Canvas>()->navigation = true;
    GameObject& list = w.rect(canvas, "List", {0, 0}, {100, 100}, {400, 200});
    list.addComponent<UiImage>();
    GameObject& content = w.rect(list, "Content", {0, 0}, {0, 0}, {1500, 200});
    auto& view = list.addComponent<ScrollView>();
    view.content = content.refAs<GameObject>();
    view.movementType = ScrollView::Movement::Clamped;
    // Slot i is centred at 75 + 150 * i, so Slot0 covers 25..125 and Slot9 1375..1475, inside the
    // 1500-wide content. Unscrolled, the view shows 0..400, so Slot2 at 325..425 is the first that
    // needs a scroll.
    for (int i = 0; i < 10; ++i) w.button(content, "Slot" + std::to_string(i), {75.0f + 150.0f * i, 100});
    w.frame();

    auto tap = [&](Key k) {
        w.input->pressKey(k);
        w.frame();
        w.input->releaseKey(k);
        w.frame();
    };
    tap(Key::Right);
    ASSERT_EQ(w.ui->focusedPath(), "Canvas/List/Content/Slot0");
    std::optional<UiRectF> viewRect = w.ui->windowRect("Canvas/List");
    for (int i = 1; i < 10; ++i) {
        tap(Key::Right);
        std::string path = "Canvas/List/Content/Slot" + std::to_string(i);
        SCOPED_TRACE(path);
        ASSERT_EQ(w.ui->focusedPath(), path) << "slots past the view's edge can take the focus";
        std::optional<UiRectF> r = w.ui->windowRect(path);
        ASSERT_TRUE(r);
        EXPECT_GE(r->min.x, viewRect->min.x - 0.01f);
        EXPECT_LE(r->max.x, viewRect->max.x + 0.01f);
        // Shown, so a finger on it reaches it.
        EXPECT_EQ(w.ui->hitTest(r->center()), w.engine.find(path));
    }
    for (int i = 0; i < 9; ++i) tap(Key::Left);
    EXPECT_EQ(w.ui->focusedPath(), "Canvas/List/Content/Slot0");
    // Slot0 starts 25 units into the content, so it is fully shown before the content is back at
    // 0. The tolerance allows for a rest that far short.
    EXPECT_NEAR(content.getComponent<UiRect>()->anchoredPosition.x, 0.0f, 16.01f);
}

TEST(UiFocusGeometry, MovesPickTheNearestAheadWithSidewaysCountingDouble) {
    // Window rows run down.
    const std::vector<UiRectF> rects = {
        {{300, 0}, {400, 100}},    // 0: same row, 300 ahead
        {{150, 120}, {250, 220}},  // 1: 200 ahead, 170 below
        {{0, -300}, {100, -200}},  // 2: above
    };
    UiRectF from{{0, 0}, {100, 100}};
    // Distances run from centre to centre, here from (50, 50). Rect 0 costs 300; rect 1 is 150
    // ahead and 120 aside, so 150 + 2 * 120 = 390, and rect 0 wins.
    EXPECT_EQ(nextFocus(rects, from, FocusMove::Right), 0);
    EXPECT_EQ(nextFocus(rects, from, FocusMove::Up), 2);
    EXPECT_EQ(nextFocus(rects, from, FocusMove::Down), 1);
    // -1 means no candidate: no centre lies left of x 50. An empty list gives the same answer.
    EXPECT_EQ(nextFocus(rects, from, FocusMove::Left), -1);
    EXPECT_EQ(nextFocus({}, from, FocusMove::Right), -1);
    // Rect 1's corner (150, 120) is about 192 from the origin; the corners of the other two are
    // 300 away.
    EXPECT_EQ(topLeftFocus(rects), 1) << "the top-left corner nearest the window's";
    EXPECT_EQ(nearestFocus(rects, {210, 180}), 1);

    // Far along the row loses to near but off the row: 1000 against 200 + 2 * 100.
    const std::vector<UiRectF> spread = {{{1000, 0}, {1100, 100}}, {{200, 100}, {300, 200}}};
    EXPECT_EQ(nextFocus(spread, from, FocusMove::Right), 1);
}

}  // namespace
}  // namespace rf
