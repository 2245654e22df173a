/*
 * Drives the menu's garage through named button presses and checks the shown bike, the coins and
 * the stored ownership that result. A test first writes what the menu should find at its start,
 * then runs one frame so that the menu starts on it, and presses buttons after that. The second
 * fixture prepares a return from a lost race, where the menu opens on an offer instead of the main
 * panel.
 */
#include "MenuShopFixture.h"
#include "platform/services/Analytics.h"
#include "platform/store/KeyValueStore.h"
#include "state/Keys.h"

namespace rf::testing {
namespace {

class MenuGarageTest : public MenuShopFixture {
  protected:
    // A bike is owned when its key holds 1. Calls add up, since nothing is cleared, and they
    // belong before the first frame so that the menu starts with these bikes.
    void own(std::initializer_list<int> bikes) {
        for (int b : bikes) Store::setInt(keys::bike(b), 1);
    }
    bool owned(int bike) { return Store::getInt(keys::bike(bike), 0) == 1; }
    // The shown bike's card: its model, detail card, price, and which of buy / ride shows.
    void expectCard(int bike, bool buyable) {
        // `bike` also indexes kPrices, so it must be 0 to 7; bike 1 must read "500" and "Bike 1".
        // Buy and ride are checked as opposites, so a card that shows both or neither fails for
        // either value of `buyable`.
        EXPECT_EQ(MenuManager::bikeindex, bike);
        EXPECT_EQ(shownModel(), bike);
        EXPECT_EQ(shownCard(), bike);
        EXPECT_EQ(price->text, std::to_string(kPrices[bike]));
        EXPECT_EQ(name->text, "Bike " + std::to_string(bike));
        EXPECT_EQ(buy->activeSelf(), buyable);
        EXPECT_EQ(ride->activeSelf(), !buyable);
    }
};

TEST_F(MenuGarageTest, MenuStartOwnsTheFirstBikeAndShowsTheShowroomBike) {
    run(1);
    // The test stores nothing for bike 0, so its ownership must come from the menu's start.
    EXPECT_TRUE(owned(0));
    EXPECT_EQ(shownModel(), MenuManager::kShowroomBike);
    EXPECT_EQ(shownCard(), MenuManager::kShowroomBike);
}

TEST_F(MenuGarageTest, BrowsingWrapsAndEquipsOwnedBikesOnly) {
    own({2});
    // Bike 0 is equipped, so the garage opens on it. It is left out of own() because the menu's
    // start grants it, which is why its card shows ride.
    state::set(keys::BikeModels, 0);
    run(1);
    press("play");
    EXPECT_FALSE(mainPanel->activeSelf());
    EXPECT_TRUE(garagePanel->activeSelf());
    expectCard(0, false);

    press("Next");
    expectCard(1, true);
    EXPECT_EQ(state::get(keys::BikeModels), 0) << "a locked bike is looked at, not equipped";
    // Waits out the rest that the arrows take after a press.
    runSeconds(0.6);
    press("Next");
    expectCard(2, false);
    EXPECT_EQ(state::get(keys::BikeModels), 2) << "an owned bike is equipped as soon as it shows";
    runSeconds(0.6);

    struct Step {
        const char* arrow;
        int from, to;
    };
    // Setting the index directly reaches the ends without pressing through the whole row. 7 and 0
    // must be neighbours in both directions; 3 to 2 is the plain step.
    for (Step s : {Step{"Next", 7, 0}, Step{"Prev", 0, 7}, Step{"Prev", 3, 2}}) {
        SCOPED_TRACE(std::string(s.arrow) + " from " + std::to_string(s.from));
        MenuManager::bikeindex = s.from;
        press(s.arrow);
        EXPECT_EQ(MenuManager::bikeindex, s.to);
        runSeconds(0.6);
    }
}

TEST_F(MenuGarageTest, ArrowsRestHalfASecondAfterEachPress) {
    run(1);
    press("play");
    press("Next");
    EXPECT_FALSE(next->interactable);
    EXPECT_FALSE(prev->interactable);
    // Looking at 0.4 s and again at 0.6 s brackets the half second without depending on the exact
    // frame in which it ends.
    runSeconds(0.4);
    EXPECT_FALSE(next->interactable);
    runSeconds(0.2);
    EXPECT_TRUE(next->interactable);
    EXPECT_TRUE(prev->interactable);
}

TEST_F(MenuGarageTest, BuyingTakesExactlyThePriceAndTooFewCoinsOnlyTellsThePlayer) {
    auto counter = engine.createObject("Coins");
    menu->totalCoins.push_back(counter->addComponent<Label>().refAs<Label>());
    run(1);
    press("play");
    press("Next");
    // One coin below bike 1's price of 500: balance, ownership and card must stay as they were.
    state::set(keys::Coins, 499);
    press("buy");
    EXPECT_FALSE(owned(1));
    EXPECT_EQ(state::get(keys::Coins), 499);
    EXPECT_TRUE(menu->notEnoughCoins->activeSelf());
    // Nothing is pressed here, so the notice has to close by itself.
    runSeconds(2.1);
    EXPECT_FALSE(menu->notEnoughCoins->activeSelf());
    expectCard(1, true);

    // Exactly the price is enough: 500 - 500 leaves 0, and the bought bike is equipped without a
    // press on ride.
    state::set(keys::Coins, 500);
    press("buy");
    EXPECT_TRUE(owned(1));
    EXPECT_EQ(state::get(keys::Coins), 0);
    EXPECT_EQ(state::get(keys::BikeModels), 1);
    EXPECT_EQ(counter->getComponent<Label>()->text, "0");
    EXPECT_FALSE(buy->activeSelf());
    EXPECT_TRUE(ride->activeSelf());
}

TEST_F(MenuGarageTest, ARefusedBuyAfterARaceKeepsTheShownBikeWhenNoOfferIsOpen) {
    // Race 5 can bring an offer, but the return flags are not set here, so none opens. A refused
    // buy must then stay on bike 1 and not jump back to the equipped bike, as it does inside an
    // offer.
    MenuManager::CurrentLevelThirdMode = 5;  // the last level was race 5, won or left
    run(1);
    press("play");
    press("Next");
    state::set(keys::Coins, 0);
    press("buy");
    expectCard(1, true);
}

TEST_F(MenuGarageTest, RidingEquipsTheBikeAndTheRaceNoticeComesOnTheFirstRideOnly) {
    own({3});
    run(1);
    press("play");
    MenuManager::bikeindex = 3;
    press("select");
    EXPECT_EQ(MenuManager::CurrentBike, 3);
    EXPECT_EQ(state::get(keys::BikeModels), 3);
    EXPECT_FALSE(garagePanel->activeSelf());
    EXPECT_TRUE(menu->combinedModeSelection->activeSelf());
    EXPECT_EQ(Analytics::current().events().back().name, "bike_selection_V67");
    EXPECT_FALSE(menu->multiplayerPopup->activeSelf());
    runSeconds(1.1);
    EXPECT_TRUE(menu->multiplayerPopup->activeSelf()) << "the race-mode notice follows a second later";

    // Closed by hand so that a second showing would be noticed; the 1.5 seconds below outlast the
    // delay of the first one.
    menu->multiplayerPopup->setActive(false);
    press("play");
    press("select");
    runSeconds(1.5);
    EXPECT_FALSE(menu->multiplayerPopup->activeSelf()) << "the notice comes once";
}

// A first lost race 5 or 7 brings the player back to a better bike.
class MenuProposalTest : public MenuGarageTest {
  protected:
    // Writes all that the menu looks at on its return, then runs the frame in which it does so; a
    // write after that frame would come too late for the offer. Bikes 0 to 2 are owned, so
    // `equipped` should be one of them.
    void returnFromLostRace(int race, int equipped) {
        own({0, 1, 2});
        state::set(keys::BikeModels, equipped);
        MenuManager::CurrentLevelThirdMode = race;
        shared::GameManager::fromGameManager = true;
        shared::GameManager::upgrade = true;
        run(1);
    }
};

TEST_F(MenuProposalTest, RaceFiveOffersTheNextBikeAndRecordsItWhenBoughtAndRidden) {
    returnFromLostRace(5, 2);
    EXPECT_TRUE(menu->purchaseForcefullyPanl->activeSelf());
    EXPECT_FALSE(mainPanel->activeSelf());
    // With bike 2 equipped the offer is 2 + 1 = 3, at kPrices[3] = 2500. It counts as CurrentBike
    // while the offer is open, although it is not owned yet.
    EXPECT_EQ(shownModel(), 3);
    EXPECT_EQ(MenuManager::CurrentBike, 3);
    EXPECT_TRUE(menu->buyForcefully->activeSelf());
    EXPECT_FALSE(menu->selectForcefully->activeSelf());
    EXPECT_EQ(proposalPrice->text, "2500");
    EXPECT_FALSE(shared::GameManager::upgrade);

    backKey();
    EXPECT_TRUE(menu->purchaseForcefullyPanl->activeSelf()) << "the proposal cannot be left with Back";

    state::set(keys::Coins, 2500);
    press("buy");
    EXPECT_TRUE(owned(3));
    EXPECT_FALSE(menu->purchaseForcefullyPanl->activeSelf());
    EXPECT_TRUE(garagePanel->activeSelf()) << "the bought bike waits on the garage card";
    press("select");
    EXPECT_TRUE(state::has(keys::PurchaseForcefully));
    EXPECT_EQ(state::get(keys::BikeForAILevel5), 3);
}

TEST_F(MenuProposalTest, TooFewCoinsInTheProposalGoBackToTheEquippedBikeAndRecordNothing) {
    returnFromLostRace(5, 2);
    // 100 is short of the 2500 asked. Both bikeindex and CurrentBike held the offered 3 and must
    // return to 2, and the ride that follows must leave no purchase record.
    state::set(keys::Coins, 100);
    press("buy");
    EXPECT_EQ(MenuManager::bikeindex, 2);
    EXPECT_EQ(MenuManager::CurrentBike, 2);
    EXPECT_EQ(shownModel(), 2);
    EXPECT_EQ(state::get(keys::Coins), 100);
    EXPECT_FALSE(shared::GameManager::fromGameManager);
    press("select");
    EXPECT_FALSE(state::has(keys::PurchaseForcefully));
}

TEST_F(MenuProposalTest, RaceSevenOffersTheSecondLastBikeAndGoesBackToTheKeptOne) {
    returnFromLostRace(7, 1);
    // Race 7 does not step on from the equipped bike: of eight bikes the second last has index 8 -
    // 2 = 6 and costs 8500. The equipped bike 1 waits in tempIndex, and the refused buy goes back
    // to it.
    EXPECT_EQ(shownModel(), 6);
    EXPECT_EQ(MenuManager::CurrentBike, 6);
    EXPECT_EQ(menu->tempIndex, 1);
    EXPECT_EQ(proposalPrice->text, "8500");
    state::set(keys::Coins, 0);
    press("buy");
    EXPECT_EQ(MenuManager::bikeindex, 1);
    EXPECT_EQ(shownModel(), 1);
}

TEST_F(MenuProposalTest, AnOfferedBikeAlreadyOwnedIsRiddenNotSoldAgain) {
    // Comes before returnFromLostRace, which adds bikes 0 to 2 and then already runs the menu's
    // first frame.
    own({3});
    returnFromLostRace(5, 2);
    EXPECT_TRUE(menu->selectForcefully->activeSelf());
    EXPECT_FALSE(menu->buyForcefully->activeSelf());
}

}  // namespace
}  // namespace rf::testing
