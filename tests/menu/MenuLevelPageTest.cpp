#include "MenuFixture.h"
#include "menu/LevelPageScroll.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Button.h"
#include "state/Keys.h"

namespace rf::testing {
namespace {

class MenuLevelPageTest : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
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
    for (Case c : {Case{0, 0, 0, 1, "OLLLLLLLLL", 0}, Case{12, 0, 10, 1, "CCOLLLLLLL", 2},
                   Case{12, 0, 0, 1, "CCCCCCCCCC", -1}, Case{12, 0, 20, 1, "LLLLLLLLLL", -1},
                   Case{40, 0, 30, 1, "CCCCCCCCCC", -1}, Case{0, 10, 50, 2, "OLLLLLLLLL", 0},
                   Case{0, 3, 40, 2, "CCCOLLLLLL", 3}, Case{0, 20, 50, 2, "CCCCCCCCCC", -1}}) {
        state::set(keys::Levels, c.levels);
        state::set(keys::LevelsSecondMode, c.second);
        for (auto* b : buttons) b->interactable = false;
        menu->ModeNumberDefination(c.page);
        menu->MooddeeChecker(c.mode);
        menu->LevelUnlockingWithMode();
        EXPECT_EQ(page(), c.markers) << "page " << c.page << ", progress " << c.levels << "/" << c.second;
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(buttons[static_cast<size_t>(i)]->interactable, i == c.clickable);
    }
    EXPECT_EQ(menu->secondModeNumber, 10);
}

TEST_F(MenuLevelPageTest, ModeChoiceIsReported) {
    MenuManager::CurrentLevel = 17;
    menu->MooddeeChecker(1);
    menu->MooddeeChecker(2);
    auto& events = Analytics::current().events();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2].name, "free_mode_V67");
    EXPECT_EQ(events.back().name, "challenging_mode_V67");
    EXPECT_EQ(events.back().params.at("level_index"), AnalyticsValue(17));
}

TEST(MenuLevelPageScroll, RestingPositionOfTheList) {
    struct Free {
        int levels, page;
        float position;
    };
    for (Free c : {Free{0, 0, 0}, Free{1, 0, 0.12f}, Free{12, 10, 0.22f}, Free{18, 10, 0.85f},
                   Free{19, 10, 1.5f}, Free{20, 10, 1}, Free{12, 0, 0}, Free{5, 20, 0}})
        EXPECT_FLOAT_EQ(levelpage::freeRideScroll(c.levels, c.page), c.position) << c.levels << "@" << c.page;

    struct Challenge {
        int second;
        std::optional<float> position;
    };
    for (Challenge c : {Challenge{0, std::nullopt}, Challenge{10, std::nullopt}, Challenge{1, 0.22f},
                        Challenge{4, 0.59f}, Challenge{8, 9.5f}, Challenge{18, 9.5f}, Challenge{19, 1.0f},
                        Challenge{20, 0.0f}, Challenge{-1, 0.0f}})
        EXPECT_EQ(levelpage::challengeScroll(c.second), c.position) << c.second;
}

}  // namespace
}  // namespace rf::testing
