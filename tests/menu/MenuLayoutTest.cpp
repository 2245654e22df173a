/*
 * Loads the menu scene in an offline runtime and checks that the buttons of each listed panel lie
 * inside the window, can be hit at their centre and keep clear of each other. For every pair of
 * window size and panel the test shows that panel alone, runs a frame, and then takes rectangles
 * and hit tests from the UI system. The helpers work on `canvas`, so they depend on SetUp having
 * found it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/GameRuntime.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "state/SceneFlow.h"
#include "state/Statics.h"

namespace rf {
namespace {

// Ends in a slash as a path prefix does; SetUp cuts the slash off to find the object itself.
const std::string kCanvas = "Master Canves/";

// The shipped menu scene, each panel shown on its own, on phone screens of 16:9 and wider.
class MenuLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        runtime = std::make_unique<GameRuntime>(GameRuntime::Options::offline(3));
        // A fatal failure here or at the canvas check keeps the test body from running, so the
        // helpers can use `canvas` without testing it.
        ASSERT_EQ(runtime->contentError(), "");
        runtime->engine().loadSceneNow(sceneflow::kMenuScene);
        runtime->runFrames(2);
        canvas = runtime->engine().find(kCanvas.substr(0, kCanvas.size() - 1));
        ASSERT_TRUE(canvas);
    }
    void TearDown() override {
        // The runtime goes first, so that its objects are gone when the statics they use are
        // reset.
        runtime.reset();
        resetAllStatics();
    }
    // A descendant by its path below `from`, shown or not.
    static GameObject* descendant(GameObject* from, const std::string& path) {
        // Takes one name per round. For "CrossPromo/Promotions/Promo1" the parts end at 10, 21 and
        // 28; past the last slash find() gives npos, which min() turns into the length 28, and
        // start = 29 ends the loop. A name that no child has makes `from` null and the result
        // null; among children of equal name the last one wins.
        size_t start = 0;
        while (from && start <= path.size()) {
            const size_t end = std::min(path.find('/', start), path.size());
            const std::string name = path.substr(start, end - start);
            GameObject* next = nullptr;
            for (const auto& child : from->transform().children())
                if (child->name == name) next = child.get();
            from = next;
            start = end + 1;
        }
        return from;
    }
    // Shows exactly the given top-level panel (and the listed objects inside it).
    void showOnly(const std::string& panel, const std::vector<std::string>& alsoShown) {
        for (const auto& child : canvas->transform().children()) child->setActive(child->name == panel);
        for (const std::string& path : alsoShown) {
            GameObject* o = descendant(canvas, panel + "/" + path);
            // A fatal assertion returns from this helper only, so callers wrap the call in
            // ASSERT_NO_FATAL_FAILURE to stop as well.
            ASSERT_TRUE(o) << path;
            o->setActive(true);
        }
        runtime->runFrames(1);
    }
    // The buttons the player can see on the shown panel.
    std::vector<Button*> shownButtons() {
        std::vector<Button*> out;
        for (Button* b : canvas->getComponentsInChildren<Button>(false))
            if (runtime->ui().isShown(b->gameObject().path())) out.push_back(b);
        return out;
    }
    static bool inList(const GameObject& o) { return o.path().find("/List/Content/") != std::string::npos; }
    // True when `inner` is `outer` or lies under it.
    static bool within(const GameObject* inner, const GameObject& outer) {
        // Starts at `inner` itself, so an object is within itself; a null `inner` gives false.
        for (; inner; inner = inner->parentObject())
            if (inner == &outer) return true;
        return false;
    }
    std::unique_ptr<GameRuntime> runtime;
    // Not owned: it points into the runtime's scene and is invalid once `runtime` is reset.
    GameObject* canvas = nullptr;
};

struct Screen {
    float w, h;
};

struct PanelCase {
    std::string panel;
    std::vector<std::string> alsoShown;
};

TEST_F(MenuLayoutTest, EveryButtonIsOnScreenUncoveredAndClearOfTheOthers) {
    const std::vector<PanelCase> panels = {
        {"MenuPanel", {}},
        {"BikeSelection", {}},
        {"CombinedModeSelection", {}},
        {"FreeModeSelection", {"FreeHighlight2", "FreeInfo2", "FreePage2Start", "FreeHint"}},
        {"ChallengeModeSelection", {"ChallengeHighlight1", "ChallengeInfo1", "ChallengePage1Start"}},
        {"LevelSelection", {}},
        {"MultiLevelSelection", {}},
        {"UpgradeOffer", {}},
        {"MultiplayerPopup", {}},
        {"CrossPromo", {"Promotions/Promo1"}},
        {"ExitPanel", {}},
    };
    for (const Screen& screen :
         {Screen{1280, 720}, Screen{1920, 1080}, Screen{2400, 1080}, Screen{2960, 1440}}) {
        // Set before showOnly, so that the frame run there already has this size.
        runtime->ui().setWindowSize({screen.w, screen.h});
        for (const PanelCase& c : panels) {
            SCOPED_TRACE(c.panel + " on " + std::to_string(int(screen.w)) + "x" +
                         std::to_string(int(screen.h)));
            ASSERT_NO_FATAL_FAILURE(showOnly(c.panel, c.alsoShown));
            const std::vector<Button*> buttons = shownButtons();
            // Without this a panel that shows no buttons would pass, as the loops below would have
            // nothing to check.
            EXPECT_FALSE(buttons.empty());
            std::vector<UiRectF> rects;
            for (Button* b : buttons) {
                const GameObject& o = b->gameObject();
                auto r = runtime->ui().windowRect(o);
                ASSERT_TRUE(r) << o.name;
                // Stored before list slots are skipped, so that rects[i] stays the rectangle of
                // buttons[i]. List slots therefore still take part in the overlap check.
                rects.push_back(*r);
                if (inList(o)) continue;  // list slots scroll out of view by design
                EXPECT_GE(r->min.x, 0) << o.name;
                EXPECT_GE(r->min.y, 0) << o.name;
                EXPECT_LE(r->max.x, screen.w) << o.name;
                EXPECT_LE(r->max.y, screen.h) << o.name;
                // A hit on a child of the button, such as its label, counts as a hit on the
                // button. A hit on another object, or on nothing, fails.
                EXPECT_TRUE(within(runtime->ui().hitTest(r->center()), o)) << o.name << " is covered";
            }
            for (size_t i = 0; i < buttons.size(); ++i)
                for (size_t j = i + 1; j < buttons.size(); ++j) {
                    const std::string a = buttons[i]->gameObject().name, b = buttons[j]->gameObject().name;
                    // Exempts the pair in either order, for example "FreePage2" with
                    // "FreePage2Start".
                    if (b == a + "Start" || a == b + "Start") continue;  // a page's START sits on its card
                    const UiRectF& p = rects[i];
                    const UiRectF& q = rects[j];
                    // A gap along one axis is enough, and edges may touch: a right edge at 100 and
                    // a left edge at 100 are apart.
                    const bool apart =
                        p.max.x <= q.min.x || q.max.x <= p.min.x || p.max.y <= q.min.y || q.max.y <= p.min.y;
                    EXPECT_TRUE(apart) << a << " overlaps " << b;
                }
        }
    }
}

}  // namespace
}  // namespace rf
