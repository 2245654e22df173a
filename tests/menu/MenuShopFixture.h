/*
 * Builds the object tree and wires it to the menu's fields, then offers helpers that press, go
 * back and read what shows. Bike i has the same index in the models, prices, names and cards, and
 * the helpers rely on that. This SetUp runs no frame of its own, so a test can still store coins,
 * bikes and flags before its first run() starts the menu.
 */
#pragma once
// The menu fixture with every panel the dispatcher and the Back key switch, and a garage of
// eight bikes on their stands, with prices, a detail card each, buy and ride buttons and arrows.
#include "MenuFixture.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace rf::testing {

class MenuShopFixture : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        engine.addSystem(std::make_shared<Input>(&engine));
        auto ref = [](const std::shared_ptr<GameObject>& o) { return o->refAs<GameObject>(); };
        garagePanel = panel("Garage", false);
        menu->bikeSelectionPanel = ref(garagePanel);
        // The menu is given no reference to the arrows, so it has their names and places in the
        // tree to find them by. Keep the order of children: Title before Arrows, and Frame before
        // Prev and Next.
        engine.createObject("Title", &garagePanel->transform());
        auto arrows = engine.createObject("Arrows", &garagePanel->transform());
        engine.createObject("Frame", &arrows->transform());
        prev = &engine.createObject("Prev", &arrows->transform())->addComponent<Button>();
        next = &engine.createObject("Next", &arrows->transform())->addComponent<Button>();
        buy = engine.createObject("Buy", &garagePanel->transform());
        ride = engine.createObject("Ride", &garagePanel->transform());
        menu->Buybtn = ref(buy);
        menu->Ridebtn = ref(ride);
        name = &engine.createObject("Name", &garagePanel->transform())->addComponent<Label>();
        price = &engine.createObject("Price", &garagePanel->transform())->addComponent<Label>();
        menu->bikeNameText = name->refAs<Label>();
        menu->Pricecoinstxt = price->refAs<Label>();
        auto cards = engine.createObject("Cards", &garagePanel->transform());
        menu->imgdetail = ref(cards);
        auto stands = engine.createObject("Stands", &menuObject->transform());
        // Each model gets a stand of its own, because shownModel() compares the two. Cards are
        // added in bike order with nothing else beside them, as shownCard() takes a card's child
        // position as the bike index.
        for (int i = 0; i < 8; ++i) {
            auto stand = engine.createObject("Stand" + std::to_string(i), &stands->transform());
            menu->bikemodels.push_back(ref(engine.createObject("Model", &stand->transform())));
            engine.createObject("Card" + std::to_string(i), &cards->transform());
            menu->bikePrices.push_back(kPrices[i]);
            menu->bikeNames.push_back("Bike " + std::to_string(i));
        }
        // Gives each field a hidden panel of its own. It has to come before the lines below, which
        // hang the proposal's buttons under purchaseForcefullyPanl.
        for (auto* field : {&menu->combinedModeSelection, &menu->freeModeSelection,
                            &menu->challengeModeSelection, &menu->multiLevelSelectionPanel,
                            &menu->multiplayerPopup, &menu->crossPlateFormAds, &menu->purchaseForcefullyPanl,
                            &menu->dailyPanel, &menu->getCoinsPanel, &menu->claimTwitterReward,
                            &menu->didnotFollowTwitter, &menu->settingsPanel, &menu->notEnoughCoins})
            *field = ref(panel("Panel", false));
        menu->selectForcefully = ref(engine.createObject("Ride", &menu->purchaseForcefullyPanl->transform()));
        auto buyForcefully = engine.createObject("Buy", &menu->purchaseForcefullyPanl->transform());
        menu->buyForcefully = ref(buyForcefully);
        engine.createObject("Caption", &buyForcefully->transform());
        // Second child of its button, after Caption, and given to no menu field; keep its name and
        // place.
        proposalPrice = &engine.createObject("Price", &buyForcefully->transform())->addComponent<Label>();
    }

    // The bike whose model shows, -1 for none, -2 for more than one (stands must follow).
    int shownModel() const {
        int shown = -1;
        for (size_t i = 0; i < menu->bikemodels.size(); ++i) {
            GameObject& model = *menu->bikemodels[i];
            // A model and its stand must be switched together; the first pair that differs gives
            // -3, whatever else shows.
            if (model.activeSelf() != model.parentObject()->activeSelf()) return -3;
            // The first active model sets the index, a second one turns it into -2, and further
            // ones leave it there.
            if (model.activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
        }
        return shown;
    }
    int shownCard() const {
        int shown = -1;
        auto& cards = menu->imgdetail->transform();
        // Counts as shownModel() does: -1 for no card, -2 for more than one.
        for (size_t i = 0; i < cards.childCount(); ++i)
            if (cards.child(i).gameObject().activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
        return shown;
    }
    // The Escape key, pressed and released as a player does.
    void backKey() {
        // A frame runs with the key down and another after its release, so that a later call is a
        // new press.
        Input::current().pressKey(Key::Escape);
        run(1);
        Input::current().releaseKey(Key::Escape);
        run(1);
    }
    void press(const std::string& name) {
        // Goes straight to the menu's dispatcher by name and not through a Button, so it does not
        // look at `interactable` itself. The frame afterwards lets the result take effect before
        // the checks.
        menu->buttonsargs(name);
        run(1);
    }

    // Indexed by bike. Tests rely on single values, such as 500 for bike 1, 2500 for bike 3 and
    // 8500 for bike 6, so a change here means changing their coin amounts too.
    static constexpr int kPrices[8] = {0, 500, 1200, 2500, 4000, 6000, 8500, 12000};
    std::shared_ptr<GameObject> garagePanel, buy, ride;
    // The raw pointers are not owned; they point to components of objects in the engine.
    Button *prev = nullptr, *next = nullptr;
    Label *name = nullptr, *price = nullptr, *proposalPrice = nullptr;
};

}  // namespace rf::testing
