/*
 * Presses the back key on a menu whose panels are switched on by short names, then compares the
 * names still showing with the expected ones. SetUp ties each name to a menu field; showOnly
 * writes through that table and showingNow reads through it, so a panel left out of it would be
 * neither reset nor noticed. Two further tests follow the delayed ads step behind the exit dialog
 * and the bike index when the garage is left.
 */
#include <map>
#include <sstream>

#include "MenuShopFixture.h"

namespace rf::testing {
namespace {

class MenuBackKeyTest : public MenuShopFixture {
  protected:
    void SetUp() override {
        MenuShopFixture::SetUp();
        // Addresses of the fields are kept, not the objects, so each lookup reaches whatever the
        // field refers to at that moment.
        panels = {{"menu", &menu->menuPanel},
                  {"exit", &menu->exitPanel},
                  {"cross", &menu->crossPlateFormAds},
                  {"settings", &menu->settingsPanel},
                  {"coins", &menu->getCoinsPanel},
                  {"claimed", &menu->claimTwitterReward},
                  {"notFollowed", &menu->didnotFollowTwitter},
                  {"daily", &menu->dailyPanel},
                  {"garage", &menu->bikeSelectionPanel},
                  {"levels", &menu->levelSelectionPanel},
                  {"free", &menu->freeModeSelection},
                  {"modes", &menu->combinedModeSelection},
                  {"notice", &menu->multiplayerPopup},
                  {"loading", &menu->LoadingPanel},
                  {"races", &menu->multiLevelSelectionPanel},
                  {"proposal", &menu->purchaseForcefullyPanl}};
        run(1);
    }
    // An unknown name makes at() throw, so a typo fails the test instead of quietly showing
    // nothing.
    void showOnly(const std::string& shown) {
        for (auto& [name, field] : panels) (*field)->setActive(false);
        std::istringstream words(shown);
        for (std::string word; words >> word;) (*panels.at(word))->setActive(true);
    }
    // The map is sorted by name, so a case set up as "menu coins" reads back as "coins menu". With
    // no panel on, the result is empty.
    std::string showingNow() const {
        std::string out;
        for (auto& [name, field] : panels)
            if ((*field)->activeSelf()) out += (out.empty() ? "" : " ") + name;
        return out;
    }
    std::map<std::string, Ref<GameObject>*> panels;
};

TEST_F(MenuBackKeyTest, EachPanelStepsBackToWhereItCameFrom) {
    struct Case {
        const char* before;
        const char* after;  // names in alphabetical order
    };
    for (Case c : {
             Case{"proposal", "proposal"},
             Case{"cross", "menu"},
             Case{"exit menu", "menu"},
             Case{"exit", "menu"},
             Case{"settings", "menu"},
             Case{"menu coins claimed", "coins menu"},
             Case{"menu coins notFollowed", "coins menu"},
             Case{"menu coins", "menu"},
             Case{"menu daily", "menu"},
             Case{"menu", "exit"},
             Case{"garage", "menu"},
             Case{"levels free", "free"},
             Case{"free", "garage"},
             Case{"free notice", "free"},
             Case{"notice", ""},
             Case{"loading", "loading"},
             Case{"daily", "menu"},
             Case{"races", "modes"},
             Case{"modes", "modes"},
         }) {
        SCOPED_TRACE(c.before);
        showOnly(c.before);
        backKey();
        EXPECT_EQ(showingNow(), c.after);
    }
}

TEST_F(MenuBackKeyTest, ExitDialogOpensFromTheMenuAndBackClosesItBeforeItsAdsStepRuns) {
    // Drops the calls recorded so far, so the top banner found below must come from closing the
    // dialog.
    menuads::clearCalls();
    showOnly("menu");
    backKey();
    EXPECT_EQ(showingNow(), "exit");
    backKey();  // within the 0.1 s before the large banner would come
    EXPECT_EQ(showingNow(), "menu");
    // Half a second is well past the 0.1 s delay, so a missing call means cancelled, not merely
    // late. The second opening below waits just as long and does get its banner.
    runSeconds(0.5);
    EXPECT_FALSE(called("_show_pelto_Banner_according_deviceSize:topRight"))
        << "the pending ads step was cancelled";
    EXPECT_TRUE(called("_show_pelto_Banner:top"));

    backKey();
    runSeconds(0.5);
    EXPECT_TRUE(called("_show_pelto_Banner_according_deviceSize:topRight"));
    menu->buttonsargs("Yes");
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(MenuBackKeyTest, LeavingTheGarageShowsTheShowroomBikeAndKeepsTheEquippedOne) {
    // Next moves the index to 1 while the stored bike stays 0; the two must differ to show which
    // one the menu goes back to.
    state::set(keys::BikeModels, 0);
    press("play");
    press("Next");
    EXPECT_EQ(MenuManager::bikeindex, 1);
    showOnly("garage");
    backKey();
    EXPECT_EQ(showingNow(), "menu");
    EXPECT_EQ(MenuManager::bikeindex, 0);
    EXPECT_EQ(shownModel(), MenuManager::kShowroomBike);
}

}  // namespace
}  // namespace rf::testing
