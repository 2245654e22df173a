/*
 * Checks what the menu does when it starts, over the shop fixture's menu with a promotion list and
 * a race button added. The tests set saved values and static flags first, since the start step
 * reads them. Some then call Start themselves, others let the first engine frame run it. Statics
 * outlive a single Start, so the order of resets inside a test matters.
 */
#include "MenuShopFixture.h"
#include "platform/services/Random.h"
#include "state/Keys.h"

namespace rf::testing {
namespace {

class MenuStartTest : public MenuShopFixture {
  protected:
    void SetUp() override {
        MenuShopFixture::SetUp();
        auto promotions = engine.createObject("Promotions", &menu->crossPlateFormAds->transform());
        for (int i = 0; i < 3; ++i) engine.createObject("Promo", &promotions->transform())->setActive(false);
        auto raceButton = engine.createObject("RaceButton", &menuObject->transform());
        raceButtonComponent = &raceButton->addComponent<Button>();
        raceButtonComponent->interactable = false;
        raceButtonComponent->setEnabled(false);
        menu->MultiPlayerModeLocked =
            engine.createObject("Lock", &raceButton->transform())->refAs<GameObject>();
    }
    // Index of the last active promotion, or -1 when none is shown. It reads child 0 of the ad
    // panel, so the Promotions object must stay the first child there.
    int shownPromotion() const {
        Transform& promotions = menu->crossPlateFormAds->transform().child(0);
        int shown = -1;
        for (size_t i = 0; i < promotions.childCount(); ++i)
            if (promotions.child(i).gameObject().activeSelf()) shown = static_cast<int>(i);
        return shown;
    }
    Button* raceButtonComponent = nullptr;
};

TEST_F(MenuStartTest, CrossPromotionOpensOnEverySecondLaunchOncePerRun) {
    for (int launches : {0, 2}) {
        SCOPED_TRACE(launches);
        state::set(keys::CrossPlateFormAd, launches);
        // Cleared on each pass so that only the launch count can keep the panel shut. It is not
        // cleared before the last Start below, which checks the once-per-run rule.
        MenuManager::idDontComeAgain = false;
        menu->crossPlateFormAds->setActive(false);
        mainPanel->setActive(true);
        menu->Start();
        run(2);
        EXPECT_FALSE(menu->crossPlateFormAds->activeSelf());
    }
    Random::seed(3);
    state::set(keys::CrossPlateFormAd, 1);
    menu->Start();
    run(2);
    EXPECT_TRUE(menu->crossPlateFormAds->activeSelf());
    EXPECT_FALSE(mainPanel->activeSelf());
    EXPECT_GE(shownPromotion(), 0);

    backKey();
    EXPECT_FALSE(menu->crossPlateFormAds->activeSelf());
    EXPECT_TRUE(mainPanel->activeSelf());
    menu->Start();  // the menu again after a level, same run
    run(2);
    EXPECT_FALSE(menu->crossPlateFormAds->activeSelf());
}

TEST_F(MenuStartTest, RaceModeOpensAfterFortyLevelsOfTheFirstTwoModes) {
    struct Case {
        int levels, second, multiPlayer;
        bool open;
    };
    // 25 + 14 = 39 stays locked, 25 + 15 = 40 opens, and the multiplayer value opens the mode with
    // no levels at all. The locked row comes first because the button is disabled only in SetUp.
    for (Case c : {Case{25, 14, 0, false}, Case{25, 15, 0, true}, Case{0, 0, 1, true}}) {
        SCOPED_TRACE(std::to_string(c.levels) + "+" + std::to_string(c.second));
        state::set(keys::Levels, c.levels);
        state::set(keys::LevelsSecondMode, c.second);
        state::set(keys::MultiPlayer, c.multiPlayer);
        menu->MultiPlayerModeLocked->setActive(true);
        menu->Start();
        EXPECT_EQ(menu->MultiPlayerModeLocked->activeSelf(), !c.open);
        EXPECT_EQ(raceButtonComponent->enabled() && raceButtonComponent->interactable, c.open);
    }
}

TEST_F(MenuStartTest, BackFromALevelToTheModeChooserSkipsTheDelayedStartStep) {
    shared::GameManager::isMoodSelection = true;
    // Serves as a marker: the delayed start step would hide this panel, so finding it open after
    // two seconds shows the step was skipped.
    menu->getCoinsPanel->setActive(true);
    run(1);
    EXPECT_TRUE(menu->combinedModeSelection->activeSelf());
    EXPECT_FALSE(mainPanel->activeSelf());
    EXPECT_FALSE(shared::GameManager::isMoodSelection);
    runSeconds(2);
    EXPECT_TRUE(menu->getCoinsPanel->activeSelf()) << "the 1.5 s start step did not run";
}

TEST_F(MenuStartTest, ADestroyedMenuLeavesNoDelayedCallBehind) {
    run(1);
    menuads::clearCalls();
    menu->Quit();
    // Drops the calls made by Quit itself, so that only a call arriving after the menu is
    // destroyed could be found.
    menuads::clearCalls();
    engine.destroy(*menuObject);
    runSeconds(3);
    EXPECT_FALSE(called("_show_pelto_Banner_according_deviceSize:topRight"));
}

}  // namespace
}  // namespace rf::testing
