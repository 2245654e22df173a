/*
 * Tests a horizontal scroll view: the mapping between its normalised position and the content's x,
 * the change event, the spring at the ends, and dragging by pointer. ScrollWorld sets up one list
 * and records the reported positions in events. Setting a position moves the content at once, but
 * the event comes later, near the end of a frame, so tests on events must run a frame before they
 * look. Tests on the mapping alone need no frame.
 */
#include <gtest/gtest.h>

#include "platform/core/TypeBuilder.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiTestKit.h"

namespace rf {
namespace {

using uitest::ButtonLog;
using uitest::UiWorld;

// A 400-wide view at canvas x 100..500 (window y 420..620) over content that starts at its
// left edge; the position reads -x / (content width - 400).
struct ScrollWorld {
    // The members build on one another in this order: canvas needs w, list needs canvas, and
    // content and view need list, so they must not be reordered. The listener captures this, so a
    // ScrollWorld must stay where it was constructed.
    UiWorld w;
    GameObject& canvas = w.canvas();
    GameObject& list = w.rect(canvas, "List", {0, 0}, {100, 100}, {400, 200});
    GameObject& content = w.rect(list, "Content", {0, 0}, {0, 0}, {1000, 200});
    ScrollView& view = list.addComponent<ScrollView>();
    std::vector<float> events;

    ScrollWorld() {
        view.content = content.refAs<GameObject>();
        view.onValueChanged.addListener([this](float p) { events.push_back(p); });
    }
    float& contentX() { return content.getComponent<UiRect>()->anchoredPosition.x; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) w.frame();
    }
};

TEST(UiScrollView, NormalisedPositionIsNotClamped) {
    struct Case {
        float p, contentX;
    };
    // The content can travel 1000 - 400 = 600 units, so 0.22 puts it at -0.22 * 600 = -132. Values
    // outside 0..1 go through the same formula: 1.5 gives -900.
    const Case cases[] = {{0, 0},       {0.5f, -300},  {1, -600},    {0.22f, -132},
                          {1.5f, -900}, {9.5f, -5700}, {-0.25f, 150}};
    for (const Case& c : cases) {
        ScrollWorld s;
        s.view.setHorizontalNormalizedPosition(c.p);
        EXPECT_NEAR(s.contentX(), c.contentX, 1e-3f) << "set " << c.p;
        EXPECT_NEAR(s.view.horizontalNormalizedPosition(), c.p, 1e-5f) << "set " << c.p;
    }
}

TEST(UiScrollView, ContentNoWiderThanTheViewReadsZeroOrOne) {
    struct Case {
        float width, contentX, reads;
    };
    // With no travel left the usual division has no useful result: at 400.0001 wide and x -10 it
    // would give roughly 100,000. The sign of x decides instead: left of the edge reads 1, at the
    // edge or right of it reads 0.
    const Case cases[] = {
        {200, 0, 0},         {200, 50, 0},  {200, -50, 1},  // narrow content counts as the view's width
        {400, 0, 0},         {400, -10, 1}, {400, 10, 0},   // exactly as wide
        {400.0001f, -10, 1},                                // as wide within float tolerance
    };
    for (const Case& c : cases) {
        ScrollWorld s;
        s.content.getComponent<UiRect>()->sizeDelta.x = c.width;
        s.contentX() = c.contentX;
        EXPECT_EQ(s.view.horizontalNormalizedPosition(), c.reads) << c.width << " wide at " << c.contentX;
    }
    // Setting any position on narrow content rests it at the view's left edge, which reads 0.
    ScrollWorld s;
    s.content.getComponent<UiRect>()->sizeDelta.x = 200;
    s.contentX() = -50;
    s.view.setHorizontalNormalizedPosition(1);
    EXPECT_NEAR(s.contentX(), 0, 1e-4f);
    EXPECT_EQ(s.view.horizontalNormalizedPosition(), 0);
}

TEST(UiScrollView, TinyChangesDoNotMoveTheContent) {
    ScrollWorld s;
    s.view.setHorizontalNormalizedPosition(0.5f);
    s.view.setVelocity(-200);
    s.view.setHorizontalNormalizedPosition(0.500001f);  // 0.0006 units
    EXPECT_EQ(s.contentX(), -300);
    EXPECT_EQ(s.view.velocity(), -200) << "no move, so the scroll keeps going";
    s.view.setHorizontalNormalizedPosition(0.6f);
    EXPECT_EQ(s.view.velocity(), 0) << "a real move stops the scroll";
}

// Moves the list from its Update and notes what its LateUpdate saw.
class ListMover : public Behaviour {
  public:
    ScrollView* view = nullptr;
    std::vector<float>* events = nullptr;
    // A negative target means nothing to do. Update resets it after use, so a request moves the
    // list in one frame only and later frames are quiet.
    float target = -1;
    size_t eventsAtLateUpdate = 0;
    void Update() override {
        if (target >= 0) view->setHorizontalNormalizedPosition(target);
        target = -1;
    }
    void LateUpdate() override { eventsAtLateUpdate = events->size(); }
};

TEST(UiScrollView, ValueChangedFiresInTheAfterFrameStepOfFramesThatMovedIt) {
    ScrollWorld s;
    auto& mover = s.w.engine.createObject("Menu")->addComponent<ListMover>();
    mover.view = &s.view;
    mover.events = &s.events;
    s.frames(2);
    EXPECT_TRUE(s.events.empty()) << "nothing moved yet";

    mover.target = 0.22f;
    s.w.frame();
    EXPECT_EQ(mover.eventsAtLateUpdate, 0u) << "not yet during LateUpdate";
    ASSERT_EQ(s.events.size(), 1u);
    EXPECT_NEAR(s.events[0], 0.22f, 1e-5f);
    s.frames(3);
    EXPECT_EQ(s.events.size(), 1u) << "quiet frames report nothing";

    s.contentX() = -420;  // code moving the content directly counts too
    s.w.frame();
    ASSERT_EQ(s.events.size(), 2u);
    EXPECT_NEAR(s.events[1], 0.7f, 1e-5f);

    // The travel shrinks from 600 to 500, so the content at -420 now reads 0.84 instead of 0.7
    // without having moved itself.
    s.list.getComponent<UiRect>()->sizeDelta.x = 500;  // the view changing counts as well
    s.w.frame();
    EXPECT_EQ(s.events.size(), 3u);
    s.list.getComponent<UiRect>()->anchoredPosition.x += 50;  // moving the whole list does not
    s.w.frame();
    EXPECT_EQ(s.events.size(), 3u);
}

TEST(UiScrollView, PastTheEndSpringsBackOnUnscaledTime) {
    ScrollWorld s;
    s.w.engine.time().timeScale = 0;  // the menu's paused state: the list still moves
    s.view.setHorizontalNormalizedPosition(1.5f);
    s.w.frame();
    ASSERT_EQ(s.events.size(), 1u);
    EXPECT_GT(s.events[0], 1.0f) << "the frame it was set, it reads past the end";
    EXPECT_LT(s.events[0], 1.5f) << "and the spring has started pulling it back";
    // The end lies at x -600 and the list was set to -900. After two seconds of frames it must
    // have stopped completely, as the zero velocity and the lack of further events show.
    s.frames(120);
    EXPECT_NEAR(s.view.horizontalNormalizedPosition(), 1.0f, 1e-3f) << "the view rests at its end";
    EXPECT_EQ(s.view.velocity(), 0);
    size_t settled = s.events.size();
    s.frames(5);
    EXPECT_EQ(s.events.size(), settled);
}

TEST(UiScrollView, ShowingTheListIsNotAMove) {
    ScrollWorld s;
    s.list.setActive(false);
    // Moved while hidden: once shown again, the list must take -300 as its starting point and not
    // report the difference from 0.
    s.contentX() = -300;
    s.list.setActive(true);
    s.frames(2);
    EXPECT_TRUE(s.events.empty());
}

TEST(UiScrollView, DraggingTakesOverFromAButtonAndCoasts) {
    ScrollWorld s;
    Button& level = s.w.button(s.content, "Level1", {100, 100});  // canvas x 150..250
    ButtonLog log(level);
    const Vec2 start{200, 520};

    s.w.ui->pointerDown(1, start);
    s.w.frame();
    s.w.ui->pointerMove(1, start + Vec2(-5, 0));  // a wobble is not a drag
    s.w.frame();
    EXPECT_TRUE(level.isHeld());
    EXPECT_EQ(s.contentX(), 0);

    // The finger goes 30 further left each frame, to -120 in all. The content ends at exactly
    // -120, so the first few units, which did not yet count as a drag, are made up and not lost.
    for (int i = 1; i <= 4; ++i) {
        s.w.ui->pointerMove(1, start + Vec2(-30.0f * i, 0));
        s.w.frame();
    }
    EXPECT_FALSE(level.isHeld());
    EXPECT_EQ(log.releases, 1);
    EXPECT_FLOAT_EQ(s.contentX(), -120);
    EXPECT_TRUE(s.view.isDragging());

    s.w.ui->pointerUp(1, start + Vec2(-120, 0));
    s.w.frame();
    EXPECT_FALSE(s.view.isDragging());
    EXPECT_EQ(log.clicks, 0) << "a drag is not a click";
    EXPECT_LT(s.view.velocity(), 0);
    s.frames(10);
    EXPECT_LT(s.contentX(), -130) << "it coasts on after the finger lifts";
}

TEST(UiScrollView, DraggingPastAnEndStretchesThenReturns) {
    ScrollWorld s;
    s.w.ui->pointerDown(1, {300, 520});
    // The content already rests at its left end, so pulling right by 100 stretches it past that
    // end. The position reads below 0 while x is positive.
    s.w.ui->pointerMove(1, {400, 520});
    s.w.frame();
    EXPECT_GT(s.contentX(), 0);
    EXPECT_LT(s.contentX(), 100) << "rubber-banded, not following the finger all the way";
    EXPECT_LT(s.view.horizontalNormalizedPosition(), 0);
    s.w.ui->pointerUp(1, {400, 520});
    s.frames(120);
    EXPECT_NEAR(s.contentX(), 0, 0.5f);
}

}  // namespace
}  // namespace rf
