// The panels that end or interrupt a ride, on the game's own canvas: what a player reads on them
// (every number has its label or icon, the stars the text speaks of are drawn) and what Return
// and Escape do on each, pressed through the input as a keyboard would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>

#include "level/LevelTestKit.h"
#include "level/StarFxController.h"
#include "platform/animation/AnimationSystem.h"
#include "state/Keys.h"
#include "state/SceneFlow.h"

namespace rf {
namespace {

using leveltest::LevelSetup;
using leveltest::LevelWorld;

struct LevelPanels : testing::Test {
    // A fresh level for every panel a test brings up, animated as in the game (the panels'
    // opening animations time what the cards show).
    std::unique_ptr<LevelWorld> world;
    void fresh(const LevelSetup& setup) {
        world.reset();
        world = std::make_unique<LevelWorld>();
        world->engine.addSystem(std::make_shared<AnimationSystem>(world->engine));
        world->useContentCanvas();
        world->start(setup);
    }
    GameManager& gm() { return world->gm(); }
    void tap(Key key) {
        world->input->pressKey(key);
        world->frames(1);
        world->input->releaseKey(key);
        world->frames(1);
    }
    GameObject& on(const std::string& path) {
        return gm().gameObject().parentObject()->transform().find(path)->gameObject();
    }
    bool section(int index) {
        return gm().LevelFailedPanel->transform().child(index).gameObject().activeSelf();
    }

    // The panels as the game brings them up.
    void finishLevel(int level, float seconds = 30.0f) {
        fresh(LevelSetup::freeRide(level));
        GameManager::currentTimer = seconds;
        gm().levelComplete();  // as the finish trigger reports it
        world->run(0.5);
        ASSERT_TRUE(LevelWorld::showing(gm().LevelCompletepanel));
    }
    void crashBeforeAnyCheckpoint(int failuresBefore = 0) {
        fresh(LevelSetup::freeRide(4));
        GameManager::skipcount = failuresBefore;
        gm().WaitForSeondsssFail();  // as the rider's crash reports it in level 4
        world->run(3.1);
        ASSERT_TRUE(LevelWorld::showing(gm().LevelFailedPanel));
        ASSERT_TRUE(section(0));
    }
    void crashAfterACheckpoint() {
        fresh(LevelSetup::freeRide(5).revive({40, 5, 3}));
        GameManager::isRespawn = false;  // the checkpoint was passed in this attempt
        gm().WaitForSeondsssFail();
        world->run(1.1);
        ASSERT_TRUE(LevelWorld::showing(gm().LevelFailedPanel));
        ASSERT_TRUE(section(5));
    }
    void crashIntoTheReviveOffer(int level, int chances = 2) {
        fresh(LevelSetup::freeRide(level).revive({40, 5, 3}));
        GameManager::isRespawn = false;
        GameManager::ischance = chances;
        gm().CheckLevelFail();  // levels 11-19 evaluate the crash at once
        world->run(4.1);
        ASSERT_TRUE(LevelWorld::showing(gm().LevelFailedPanel));
        ASSERT_TRUE(section(1));
    }
    void pauseTheRide() {
        fresh(LevelSetup::freeRide(4));
        tap(Key::P);
        ASSERT_TRUE(LevelWorld::showing(gm().LevelPausePanel));
    }
};

// --- Return and Escape ------------------------------------------------------------------------

TEST_F(LevelPanels, OnTheCompletionPanelReturnGoesOnAndEscapeGoesHome) {
    finishLevel(4);
    tap(Key::Return);
    world->run(0.3);
    EXPECT_EQ(world->engine.activeSceneIndex(), sceneflow::freeRideScene(5));

    finishLevel(4);
    tap(Key::Escape);
    world->run(0.3);
    EXPECT_EQ(world->engine.activeSceneIndex(), sceneflow::kMenuScene);
}

TEST_F(LevelPanels, OnTheFailPanelReturnRetriesAndEscapeGoesHome) {
    crashBeforeAnyCheckpoint();
    tap(Key::Return);
    world->frames(3);  // the scene reloads
    EXPECT_EQ(Store::getInt("restart4"), 1);
    EXPECT_EQ(world->engine.activeSceneIndex(), sceneflow::freeRideScene(4));
    EXPECT_FALSE(LevelWorld::showing(gm().LevelFailedPanel));

    crashBeforeAnyCheckpoint();
    tap(Key::Escape);
    world->run(0.3);
    EXPECT_EQ(world->engine.activeSceneIndex(), sceneflow::kMenuScene);
}

TEST_F(LevelPanels, OnTheFreeRespawnReturnRespawnsAndEscapeTurnsItDown) {
    crashAfterACheckpoint();
    tap(Key::Return);
    EXPECT_TRUE(GameManager::isRespawn);
    world->frames(3);  // the scene reloads with the bike at the checkpoint
    EXPECT_FLOAT_EQ(gm().playerBike->transform().position().x, 40.0f);

    crashAfterACheckpoint();
    tap(Key::Escape);
    // Turning the offer down leaves the plain fail options; only the next press leaves.
    EXPECT_TRUE(LevelWorld::showing(gm().LevelFailedPanel));
    EXPECT_TRUE(section(0));
    EXPECT_FALSE(section(5));
    world->run(0.3);
    EXPECT_EQ(world->engine.activeSceneIndex(), sceneflow::freeRideScene(5));
    tap(Key::Escape);
    world->run(0.3);
    EXPECT_EQ(world->engine.activeSceneIndex(), sceneflow::kMenuScene);
}

TEST_F(LevelPanels, OnTheReviveOfferReturnAsksForTheVideoAndEscapeDeclines) {
    struct Case {
        int level;
        const char* offer;
        bool skip;
    };
    for (const Case& c : {Case{15, "revive", false}, Case{12, "skip", true}}) {
        SCOPED_TRACE(c.offer);
        // On its last chance a level with a skip offer offers the skip instead of the revive.
        const int chances = c.skip ? 1 : 2;
        crashIntoTheReviveOffer(c.level, chances);
        EXPECT_EQ(LevelWorld::showing(gm().skipButton), c.skip);
        const int asked = levelads::count("_show_rewarded_vexa_pelto");
        tap(Key::Return);
        EXPECT_EQ(levelads::count("_show_rewarded_vexa_pelto"), asked + 1);
        EXPECT_EQ(gm().skipAd, c.skip);

        crashIntoTheReviveOffer(c.level, chances);
        tap(Key::Escape);
        EXPECT_TRUE(LevelWorld::showing(gm().LevelFailedPanel));
        EXPECT_TRUE(section(0));
        EXPECT_FALSE(section(1));
    }
}

TEST_F(LevelPanels, OnThePauseCardReturnAndEscapeBothResume) {
    for (Key key : {Key::Return, Key::Escape}) {
        SCOPED_TRACE(key == Key::Return ? "Return" : "Escape");
        pauseTheRide();
        tap(key);
        EXPECT_FALSE(LevelWorld::showing(gm().LevelPausePanel));
        EXPECT_TRUE(LevelWorld::showing(gm().HUDPanel));
        EXPECT_EQ(world->engine.activeSceneIndex(), sceneflow::freeRideScene(4));
    }
}

// The notice lies over the fail options: its OK takes Return, the RETRY beneath does not.
TEST_F(LevelPanels, ReturnAndEscapeCloseTheCoinNoticeAndLeaveTheFailPanelAsItWas) {
    for (Key key : {Key::Return, Key::Escape}) {
        SCOPED_TRACE(key == Key::Return ? "Return" : "Escape");
        crashBeforeAnyCheckpoint();
        Store::setInt("Coins", 0);
        GameObject& useCoins = on("LevelFailedPanel/Options/UseCoins");
        world->press(useCoins.refAs<GameObject>());
        world->release(useCoins.refAs<GameObject>());
        ASSERT_TRUE(LevelWorld::showing(gm().NotEnoughCoins));
        tap(key);
        world->run(0.3);
        EXPECT_FALSE(LevelWorld::showing(gm().NotEnoughCoins));
        EXPECT_TRUE(LevelWorld::showing(gm().LevelFailedPanel));
        EXPECT_EQ(Store::getInt("restart4"), 0);
        EXPECT_EQ(world->engine.activeSceneIndex(), sceneflow::freeRideScene(4));
    }
}

// --- what the panels say ------------------------------------------------------------------------

bool hasLetter(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](unsigned char ch) { return std::isalpha(ch); });
}
bool hasDigit(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](unsigned char ch) { return std::isdigit(ch); });
}

struct Shown {
    GameObject* object;
    UiRectF rect;
};

// Labels with text and icons on screen below `root`.
void collect(const UiSystem& ui, GameObject& root, std::vector<Shown>& numbers, std::vector<Shown>& words,
             std::vector<Shown>& coinIcons) {
    std::function<void(GameObject&)> visit = [&](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        std::optional<UiRectF> r = ui.windowRect(o);
        if (r && r->width() > 1 && r->height() > 1) {
            if (Label* l = o.getComponent<Label>();
                l && l->enabled() && l->color.a > 0.1f && !l->text.empty()) {
                if (hasLetter(l->text))
                    words.push_back({&o, *r});
                else if (hasDigit(l->text))
                    numbers.push_back({&o, *r});
            }
            if (UiImage* img = o.getComponent<UiImage>(); img && img->enabled() && img->color.a > 0.1f) {
                const std::string name = img->imageName();
                if (name == "coin") coinIcons.push_back({&o, *r});
                if (!name.empty() && name != "roundedRect" && name != "star") words.push_back({&o, *r});
            }
        }
        for (size_t i = 0; i < o.transform().childCount(); ++i) visit(o.transform().child(i).gameObject());
    };
    visit(root);
}

// On the same line and no further than `gap` window pixels apart, edge to edge.
bool besides(const UiRectF& a, const UiRectF& b, float gap) {
    const float overlap = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
    if (overlap < 0.5f * std::min(a.height(), b.height())) return false;
    const float apart = std::max(b.min.x - a.max.x, a.min.x - b.max.x);
    return apart <= gap;
}

void expectEveryNumberLabelled(LevelWorld& w, GameObject& panel, const std::vector<Label*>& coinAmounts) {
    std::vector<Shown> numbers, words, coins;
    collect(*w.ui, panel, numbers, words, coins);
    EXPECT_FALSE(numbers.empty());
    for (const Shown& n : numbers) {
        SCOPED_TRACE(n.object->path() + " \"" + n.object->getComponent<Label>()->text + "\"");
        EXPECT_TRUE(std::any_of(words.begin(), words.end(), [&](const Shown& s) {
            return besides(n.rect, s.rect, 40);
        })) << "a number with no label or icon beside it";
        const bool isCoins = std::find(coinAmounts.begin(), coinAmounts.end(),
                                       n.object->getComponent<Label>()) != coinAmounts.end();
        if (isCoins) {
            EXPECT_TRUE(std::any_of(coins.begin(), coins.end(), [&](const Shown& c) {
                return besides(n.rect, c.rect, 16);
            })) << "coins without a coin icon";
        }
    }
}

TEST_F(LevelPanels, EveryNumberOnTheCompletionCardHasItsLabel) {
    finishLevel(4);
    world->run(6.0);  // stars, coins and the doubler offer all in
    GameManager& g = gm();
    std::vector<Label*> coins = {g.completeCoinsText.get(), g.frontFlipCoinsText.get(),
                                 g.backFlipCoinsText.get(), g.totalTimeCoinsText.get(), g.totalText.get()};
    for (const Ref<Label>& l : g.doubleCoinText) coins.push_back(l.get());
    ASSERT_TRUE(LevelWorld::showing(g.cashDoubler));
    expectEveryNumberLabelled(*world, *g.LevelCompletepanel, coins);
}

TEST_F(LevelPanels, EveryNumberOnTheFailPanelsHasItsLabel) {
    struct Case {
        const char* name;
        std::function<void()> bringUp;
    };
    const std::vector<Case> cases = {
        {"fail options", [&] { crashBeforeAnyCheckpoint(); }},
        {"fail options with the skip offer",
         [&] {
             crashBeforeAnyCheckpoint(2);
             ASSERT_TRUE(LevelWorld::showing(gm().SkipLevelButton));
         }},
        {"free respawn", [&] { crashAfterACheckpoint(); }},
        {"revive offer", [&] { crashIntoTheReviveOffer(15); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.bringUp();
        std::vector<Shown> numbers, words, coins;
        collect(*world->ui, *gm().LevelFailedPanel, numbers, words, coins);
        if (numbers.empty()) continue;  // nothing to count on this one
        expectEveryNumberLabelled(*world, *gm().LevelFailedPanel, {gm().UseCoinsText.get()});
    }
}

// The unlit stars take the places the lit ones leave, so a star the text speaks of is never
// hidden under an unlit one, and the line about the stars waits until they are drawn.
TEST_F(LevelPanels, TheStarsTheCardSpeaksOfAreDrawn) {
    struct Case {
        float seconds;
        int stars;
    };
    for (const Case& c : {Case{30.0f, 3}, Case{200.0f, 1}}) {
        SCOPED_TRACE(c.stars);
        finishLevel(4, c.seconds);
        ASSERT_EQ(GameManager::star, c.stars);
        GameObject& starsNeeded = on("LevelCompletepanel/Card/StarsNeeded");
        bool lineShown = false;
        for (int frame = 0; frame < 400; ++frame) {
            world->frames(1);
            std::optional<UiRectF> line = world->ui->windowRect(starsNeeded);
            if (!line || line->width() < 1) continue;
            lineShown = true;
            std::vector<UiRectF> lit, unlit;
            for (const Ref<GameObject>& s : gm().starfx->getComponent<starFxController>()->stars)
                if (auto r = world->ui->windowRect(*s)) lit.push_back(*r);
            for (const Ref<GameObject>& s : gm().blankStarFX->getComponent<starFxController>()->stars)
                if (auto r = world->ui->windowRect(*s)) unlit.push_back(*r);
            ASSERT_EQ(static_cast<int>(lit.size()), c.stars) << "the line shows before its stars";
            ASSERT_EQ(static_cast<int>(unlit.size()), 3 - c.stars);
            for (const UiRectF& l : lit)
                for (const UiRectF& u : unlit)
                    EXPECT_TRUE(l.intersect(u).empty()) << "a lit star under an unlit one";
            break;
        }
        EXPECT_TRUE(lineShown);
    }
}

}  // namespace
}  // namespace rf
