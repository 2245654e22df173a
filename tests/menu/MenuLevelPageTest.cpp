/*
 * Checks how stored progress turns into what a page of ten levels shows: markers, clickable
 * buttons, page locks, stars, the suggested page and the resting scroll position. Most tests store
 * the progress, choose page and mode, call the menu's update methods directly and read the result
 * back as a short string. Progress is the number of completed levels, so the next level to play is
 * that number plus one. The scroll functions are called as plain functions, without a menu.
 */
#include "MenuFixture.h"
#include "menu/LevelPageScroll.h"
#include "platform/services/Analytics.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "state/Keys.h"

namespace rf::testing {
namespace {

class MenuLevelPageTest : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // Index i means the same slot in `buttons` and in the three marker lists, so each round
        // adds one entry to all four.
        for (int i = 0; i < 10; ++i) {
            auto slot = engine.createObject("Slot" + std::to_string(i), &levelPage->transform());
            buttons.push_back(&slot->addComponent<Button>());
            buttons.back()->interactable = false;
            menu->lockButtons.push_back(engine.createObject("Lock", &slot->transform())->refAs<GameObject>());
            menu->openButtons.push_back(engine.createObject("Open", &slot->transform())->refAs<GameObject>());
            menu->completeButtons.push_back(
                engine.createObject("Done", &slot->transform())->refAs<GameObject>());
        }
        run(1);
    }
    // One letter per slot: L locked, O next to play, C completed, ? a marker mix-up.
    std::string page() const {
        std::string out;
        for (size_t i = 0; i < 10; ++i) {
            const bool lock = menu->lockButtons[i]->activeSelf();
            const bool open = menu->openButtons[i]->activeSelf();
            const bool done = menu->completeButtons[i]->activeSelf();
            // Exactly one marker may show. None at all, or two together, gives '?', which no
            // expected string contains.
            out += lock && !open && !done   ? 'L'
                   : open && !lock && !done ? 'O'
                   : done && !lock && !open ? 'C'
                                            : '?';
        }
        return out;
    }
    std::vector<Button*> buttons;
};

TEST_F(MenuLevelPageTest, MarkersFollowProgress) {
    struct Case {
        int levels, second, page, mode;
        const char* markers;
        int clickable;  // slot whose button is made clickable, -1 for none
    };
    // With 12 levels done, page 10 holds levels 11 to 20: 11 and 12 are complete, 13 in slot 2 is
    // next and the rest are locked. The same progress leaves page 0 all complete and page 20 all
    // locked. Mode 2 reads `second` instead: 3 done on page 40 puts the next level in slot 3, and
    // 10 done puts it in slot 0 of page 50.
    for (Case c : {Case{0, 0, 0, 1, "OLLLLLLLLL", 0}, Case{12, 0, 10, 1, "CCOLLLLLLL", 2},
                   Case{12, 0, 0, 1, "CCCCCCCCCC", -1}, Case{12, 0, 20, 1, "LLLLLLLLLL", -1},
                   Case{40, 0, 30, 1, "CCCCCCCCCC", -1}, Case{0, 10, 50, 2, "OLLLLLLLLL", 0},
                   Case{0, 3, 40, 2, "CCCOLLLLLL", 3}, Case{0, 20, 50, 2, "CCCCCCCCCC", -1}}) {
        state::set(keys::Levels, c.levels);
        state::set(keys::LevelsSecondMode, c.second);
        // Switched off again, so that a clickable button can only come from this case.
        for (auto* b : buttons) b->interactable = false;
        // Page and mode are chosen before the markers are worked out from them.
        menu->ModeNumberDefination(c.page);
        menu->MooddeeChecker(c.mode);
        menu->LevelUnlockingWithMode();
        EXPECT_EQ(page(), c.markers) << "page " << c.page << ", progress " << c.levels << "/" << c.second;
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(buttons[static_cast<size_t>(i)]->interactable, i == c.clickable);
    }
    // The last case left the menu on page 50, whose challenge levels count on from 10.
    EXPECT_EQ(menu->secondModeNumber, 10);
}

TEST_F(MenuLevelPageTest, ModeChoiceIsReported) {
    MenuManager::CurrentLevel = 17;
    menu->MooddeeChecker(1);
    menu->MooddeeChecker(2);
    auto& events = Analytics::current().events();
    // Guards the index size() - 2 below: size() is unsigned, so with fewer than two events it
    // would wrap to a huge number.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2].name, "free_mode_V67");
    EXPECT_EQ(events.back().name, "challenging_mode_V67");
    EXPECT_EQ(events.back().params.at("level_index"), AnalyticsValue(17));
}

class MenuPageLocksTest : public MenuLevelPageTest {
  protected:
    void SetUp() override {
        MenuLevelPageTest::SetUp();
        // The base SetUp has already run a frame, so the menu started without these lists; the
        // tests fill their state and call its methods directly afterwards.
        for (int i = 0; i < 16; ++i)
            menu->lockButtonsModes.push_back(
                engine.createObject("PageLock", &levelPage->transform())->refAs<GameObject>());
        for (int slot = 0; slot < 10; ++slot) {
            auto holder = engine.createObject("Stars", &levelPage->transform());
            for (int i = 0; i < 6; ++i) engine.createObject("Star", &holder->transform());
            menu->levelStars.push_back(holder->refAs<GameObject>());
        }
    }
    // The entries of lockButtonsModes that show, as a list of indices.
    std::string shownLocks() const {
        // Indices come out in rising order with bare commas, the form that the expected strings
        // must have.
        std::string out;
        for (size_t i = 0; i < menu->lockButtonsModes.size(); ++i)
            if (menu->lockButtonsModes[i]->activeSelf()) out += (out.empty() ? "" : ",") + std::to_string(i);
        return out;
    }
    // Slot's six star images as a string of 0/1, "-" when the holder is hidden.
    std::string stars(int slot) const {
        GameObject& holder = *menu->levelStars[static_cast<size_t>(slot)];
        if (!holder.activeSelf()) return "-";
        std::string out;
        // Reads the children by position, so the six images must be the holder's first children.
        for (size_t i = 0; i < 6; ++i)
            out += holder.transform().child(i).gameObject().activeSelf() ? '1' : '0';
        return out;
    }
};

TEST_F(MenuPageLocksTest, PageLocksAndBadgesFollowProgress) {
    struct Case {
        int levels, second, page;
        const char* shown;  // after the page is shown, starting from every entry visible
    };
    // Reaching 10 free levels hides entries 0 and 1, 20 hides 4 as well, and 30 hides 7 and 9;
    // going on to 40 changes nothing. On page 50, entry 15 still shows at 19 challenge levels and
    // is gone at 20.
    for (Case c : {Case{9, 0, 0, "0,1,2,4,5,7,8,9,12,13,14"}, Case{10, 0, 0, "2,4,5,7,8,9,12,13,14"},
                   Case{20, 0, 10, "2,5,7,8,9,12,13,14"}, Case{30, 0, 20, "2,5,8,12,13,14"},
                   Case{40, 0, 30, "2,5,8,12,13,14"}, Case{0, 10, 40, "1,2,4,5,7,8,9,14"},
                   Case{0, 19, 50, "1,2,4,5,7,8,9,14,15"}, Case{0, 20, 50, "1,2,4,5,7,8,9,14"}}) {
        SCOPED_TRACE(std::to_string(c.levels) + "/" + std::to_string(c.second) + " page " +
                     std::to_string(c.page));
        state::set(keys::Levels, c.levels);
        state::set(keys::LevelsSecondMode, c.second);
        // Entries hidden by the case before would otherwise be missing here too, whatever this
        // case did.
        for (auto& entry : menu->lockButtonsModes) entry->setActive(true);
        menu->ModeNumberDefination(c.page);
        // Pages 40 and 50 belong to the challenge mode, lower ones to the free mode.
        menu->MooddeeChecker(c.page >= 40 ? 2 : 1);
        menu->LevelUnlockingWithMode();
        menu->LevelUnLockButton();
        EXPECT_EQ(shownLocks(), c.shown);
    }
}

TEST_F(MenuPageLocksTest, CompletedLevelsShowTheirStarsOnTheirOwnSlots) {
    state::set(keys::Levels, 13);
    for (auto [level, count] : {std::pair{11, 3}, {12, 1}, {13, 2}})
        Store::setInt(keys::freeStars(level), count);
    menu->ModeNumberDefination(10);
    menu->MooddeeChecker(1);
    menu->LevelUnlockingWithMode();
    menu->FreeLevelsStarsScenario();
    // Images 0 to 2 show as many as were earned, and image i + 3 shows where image i does not.
    // Three stars give 111 and 000, one star gives 100 and 011, two give 110 and 001. Slot 3 is
    // level 14, not completed yet, so its holder is hidden.
    EXPECT_EQ(stars(0), "111000");
    EXPECT_EQ(stars(1), "100011");
    EXPECT_EQ(stars(2), "110001") << "the last completed level shows its stars too";
    EXPECT_EQ(stars(3), "-");

    state::set(keys::LevelsSecondMode, 12);
    // Page 50 starts at challenge level 11, so this count belongs to slot 0. Level 12 in slot 1 is
    // completed but has no stored count, and level 13 in slot 2 is not completed.
    Store::setInt(keys::challengeStars(11), 2);
    menu->ModeNumberDefination(50);
    menu->MooddeeChecker(2);
    menu->LevelUnlockingWithMode();
    menu->ChallengeLevelsStarsScenario();
    EXPECT_EQ(stars(0), "110001");
    EXPECT_EQ(stars(1), "-") << "no stars stored: nothing to show";
    EXPECT_EQ(stars(2), "-");
}

TEST_F(MenuLevelPageTest, TheSuggestedPageIsTheOneWithTheNextLevel) {
    // Makes one object for each of the four free pages, in page order, so that position in the
    // list is the page.
    auto list = [&](const char* name) {
        std::vector<Ref<GameObject>> out;
        for (int i = 0; i < 4; ++i)
            out.push_back(engine.createObject(name, &levelPage->transform())->refAs<GameObject>());
        return out;
    };
    menu->freeModesHighlighted = list("Glow");
    menu->freeModesInfo = list("Info");
    menu->freeStartsBtn = list("Start");
    auto shown = [](const std::vector<Ref<GameObject>>& entries) {
        std::string out;
        for (auto& e : entries) out += e->activeSelf() ? '1' : '0';
        return out;
    };
    // The page is the progress divided by ten: 15 gives 1 and 39 gives 3. At 40 the division gives
    // 4, but there is no fifth page, so the last one stays suggested.
    for (auto [levels, expected] : {std::pair{0, "1000"}, {15, "0100"}, {39, "0001"}, {40, "0001"}}) {
        SCOPED_TRACE(levels);
        state::set(keys::Levels, levels);
        menu->FreeRideSelection();
        EXPECT_EQ(shown(menu->freeModesHighlighted), expected);
        EXPECT_EQ(shown(menu->freeModesInfo), expected);
        EXPECT_EQ(shown(menu->freeStartsBtn), expected);
    }
}

TEST(MenuLevelPageScroll, RestingPositionOfTheList) {
    struct Free {
        int levels, page;
        float position;
    };
    // What counts is the distance of the progress from the page: 12 on page 10 is 2 levels in and
    // gives 0.22, while 20 on page 10 is a full page and gives 1. Progress beyond the page (12 on
    // page 0) or before it (5 on page 20) gives 0.
    for (Free c : {Free{0, 0, 0}, Free{1, 0, 0.12f}, Free{12, 10, 0.22f}, Free{18, 10, 0.85f},
                   Free{19, 10, 1.5f}, Free{20, 10, 1}, Free{12, 0, 0}, Free{5, 20, 0}})
        EXPECT_FLOAT_EQ(levelpage::freeRideScroll(c.levels, c.page), c.position) << c.levels << "@" << c.page;

    struct Challenge {
        int second;
        std::optional<float> position;
    };
    // No position and position 0 are different results: 0 and 10, where a page has just begun,
    // give nullopt, while 20 and -1 give 0.
    for (Challenge c : {Challenge{0, std::nullopt}, Challenge{10, std::nullopt}, Challenge{1, 0.22f},
                        Challenge{4, 0.59f}, Challenge{8, 9.5f}, Challenge{18, 9.5f}, Challenge{19, 1.0f},
                        Challenge{20, 0.0f}, Challenge{-1, 0.0f}})
        EXPECT_EQ(levelpage::challengeScroll(c.second), c.position) << c.second;
}

}  // namespace
}  // namespace rf::testing
