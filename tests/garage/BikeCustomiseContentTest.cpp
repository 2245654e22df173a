// Bike 0's customisation in the shipped menu: the garage's customise view clicked as a player
// does, the parts on the showroom bike, and the parts the next level rides with.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/GameRuntime.h"
#include "garage/BikeCustomise.h"
#include "garage/bikeModification_1.h"
#include "platform/input/Input.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiSystem.h"
#include "state/Keys.h"
#include "state/SceneFlow.h"
#include "state/Statics.h"

namespace rf {
namespace {

// Must stay ahead of kView, which is built from it: namespace-scope objects in one file are
// initialised in the order they are declared. Both end in a slash so that a child's path can be
// appended directly.
const std::string kGarage = "Master Canves/BikeSelection/";
const std::string kView = kGarage + "Customisation/";

// Owns one GameRuntime per test and drives it from outside: buttons clicked by scene path, key
// taps, and frames run after each so the game can react. openMenu and openPart bring it to a known
// starting point; the static helpers read the bike and the store back for the checks.
class BikeCustomiseContent : public ::testing::Test {
  protected:
    void SetUp() override {
        runtime = std::make_unique<GameRuntime>(GameRuntime::Options::offline(3));
        ASSERT_EQ(runtime->contentError(), "");
    }
    void TearDown() override {
        // The runtime goes first, so no live scene object sees the statics being cleared.
        runtime.reset();
        resetAllStatics();
    }
    // Turns seconds into whole frames at 60 a second, rounded to the nearest: 0.05 gives 3.5, cut
    // to 3 frames, and 0.1 gives 6.
    void seconds(double s) { runtime->runFrames(static_cast<int>(s * 60 + 0.5)); }
    // Returns whether the click landed, after running frames so that its effects are in place for
    // the next check. The frames run after a miss too.
    bool click(const std::string& path) {
        const bool hit = runtime->ui().clickButton(path);
        seconds(0.1);
        return hit;
    }
    bool shown(const std::string& path) { return runtime->ui().isShown(path); }
    // Frames run while the key is down and again after it is up, so the game sees a full press and
    // release, and a second call counts as a new press.
    void tapBack() {
        runtime->input().pressKey(Key::Escape);
        seconds(0.05);
        runtime->input().releaseKey(Key::Escape);
        seconds(0.05);
    }
    void openMenu(int coins) {
        // Set before the scene loads, so the menu starts up with this balance. Purchases a test
        // wants in place are likewise stored before calling this.
        state::set(keys::Coins, coins);
        runtime->engine().loadSceneNow(sceneflow::kMenuScene);
        seconds(0.5);
    }
    // Menu with `coins`, garage open on bike 0, customise view open, the part's tab chosen.
    void openPart(int coins, const std::string& tab) {
        // A failed ASSERT here leaves only this function, so tests wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        openMenu(coins);
        ASSERT_TRUE(click("Master Canves/MenuPanel/Play"));
        ASSERT_TRUE(click(kGarage + "Customise"));
        ASSERT_TRUE(shown(kView + "PartTabs"));
        ASSERT_TRUE(click(kView + "PartTabs/" + tab));
    }
    // Looked up anew on each call, because a level brings its own bike and a reference from the
    // menu does not outlive that scene. It throws instead of asserting, as ASSERT cannot be used
    // in a function that returns a value; gtest turns the exception into a failure.
    static bikeModification_1& bike() {
        bikeModification_1* b = bikeModification_1::Instance.get();
        if (!b) throw std::runtime_error("no bike 0 in the scene");
        return *b;
    }
    // Which entry of a list of part objects shows: -1 none, -2 more than one.
    static int shownVariant(const std::vector<Ref<GameObject>>& list) {
        // With entries 1 and 3 active this goes -1, 1, -2. A further active entry leaves it at -2,
        // since only -1 is ever replaced by an index. activeSelf reads the object's own flag, so a
        // hidden parent does not matter.
        int found = -1;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]->activeSelf()) found = found == -1 ? static_cast<int>(i) : -2;
        return found;
    }
    // Returns the shared pointer, so the tests compare image identity, not pixels: the bike must
    // wear the very texture its list holds.
    static std::shared_ptr<const Image> slotTexture(MeshRenderer* r, size_t slot) {
        return r ? r->material(slot).texture() : nullptr;
    }
    // A key never written reads as 0, the same as not owned; a purchase stores 1.
    static int ownedKey(const std::string& key) { return Store::getInt(key, 0); }

    std::unique_ptr<GameRuntime> runtime;
};

TEST_F(BikeCustomiseContent, ClickingACoinVariantAndConfirmingBuysItAndShowsItOnTheBike) {
    // Handle4 costs 2000, so 2500 coins leave 500. The checks up to ConfirmYes cover the preview
    // alone; those after it cover the purchase.
    ASSERT_NO_FATAL_FAILURE(openPart(2500, "HandleTab"));
    ASSERT_TRUE(click(kView + "HandlePanel/HandleVariants/Handle4"));
    EXPECT_TRUE(shown(kGarage + "ConfirmDialog"));
    EXPECT_EQ(BikeCustomise::Instance->ConfirmText->text, "FAT BAR: 2000 coins");
    EXPECT_EQ(shownVariant(bike().BikeHandle), 4) << "pressing a variant previews it";
    const std::string variants = kView + "HandlePanel/HandleVariants/";
    EXPECT_TRUE(shown(variants + "Handle4/Fitted"));
    EXPECT_FALSE(shown(variants + "Handle0/Fitted"));
    ASSERT_TRUE(click(kGarage + "ConfirmDialog/ConfirmDialogCard/ConfirmYes"));

    EXPECT_EQ(state::get(keys::Coins), 500);
    // Other handlebars, and variant 4 of the other parts: a purchase stored under a wrong index or
    // a wrong part's key shows up here.
    for (const char* key : {"handle_1", "handle_2", "handle_3", "body_4", "exaut_4", "tyre_4", "nplate_4"})
        EXPECT_EQ(ownedKey(key), 0) << key;
    EXPECT_EQ(ownedKey("handle_4"), 1);
    // Looked up through the engine because the checks need the object's components, not just
    // whether it shows. Here the path takes a leading slash, which the ui calls do without.
    auto* price = runtime->engine().find("/" + kView + "HandlePanel/HandleVariants/Handle4/Price");
    ASSERT_TRUE(price);
    EXPECT_EQ(price->getComponent<Label>()->text, "PURCHASED");
    // The price label sits on the variant's button, so its parent is what the player presses to
    // fit the part again.
    EXPECT_TRUE(price->parentObject()->getComponent<Button>()->interactable)
        << "an owned part stays fittable";
    EXPECT_FALSE(shown(kGarage + "ConfirmDialog"));
    auto* counter = runtime->engine().find("/" + kGarage + "GarageHeader/GarageCoins/GarageCoinsValue");
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->getComponent<Label>()->text, "500");
    EXPECT_EQ(BikeCustomise::CurrentHandleIndex, 4);
}

TEST_F(BikeCustomiseContent, TooFewCoinsShowTheNoticeAndChargeNothing) {
    // One coin short of the 4000 a body paint costs, to test right at the limit.
    ASSERT_NO_FATAL_FAILURE(openPart(3999, "BodyTab"));
    ASSERT_TRUE(click(kView + "BodyPanel/BodyVariants/Body2"));
    // The button can still be pressed without the money; the refusal comes from the purchase step
    // behind it.
    ASSERT_TRUE(click(kGarage + "ConfirmDialog/ConfirmDialogCard/ConfirmYes"));
    EXPECT_TRUE(shown(kGarage + "NoEnoughCash"));
    EXPECT_EQ(state::get(keys::Coins), 3999);
    EXPECT_EQ(ownedKey("body_2"), 0);
    EXPECT_EQ(BikeCustomise::CurrentBodyIndex, 2) << "the preview stays on the showroom bike";
}

// Whatever is bought in whatever order, the balance never goes below zero and only what was
// paid for is recorded.
TEST_F(BikeCustomiseContent, CoinsNeverGoNegativeOverAnySequenceOfBuys) {
    openMenu(9000);
    BikeCustomise& c = *BikeCustomise::Instance;
    // One purchase attempt: the panel name CameraPosition takes, the part's press method as a
    // member pointer, and the variant to press.
    struct Buy {
        const char* panel;
        void (BikeCustomise::*press)(int);
        int variant;
    };
    // The order walks the balance down: body 1 leaves 5000, handle 3 leaves 3000, body 1 again is
    // already owned, tyre 1 leaves 1000. From there no coin part is affordable, so the remaining
    // presses must change nothing.
    const Buy buys[] = {{"body", &BikeCustomise::BodyIndexxx, 1},
                        {"handle", &BikeCustomise::HandleIndexxx, 3},
                        {"body", &BikeCustomise::BodyIndexxx, 1},
                        {"tyre", &BikeCustomise::TyreIndexxx, 1},
                        {"exauts", &BikeCustomise::ExautsIndexxx, 4},
                        {"body", &BikeCustomise::BodyIndexxx, 3},
                        {"numberplate", &BikeCustomise::NumberPlatesIndexxx, 2},
                        {"tyre", &BikeCustomise::TyreIndexxx, 2},
                        {"handle", &BikeCustomise::HandleIndexxx, 4}};
    int spent = 0;
    for (const Buy& b : buys) {
        SCOPED_TRACE(std::string(b.panel) + " " + std::to_string(b.variant));
        const int before = state::get(keys::Coins);
        // PurchaseItem takes no arguments and works from what the two calls before it have set, so
        // the panel and the variant must be chosen first.
        c.CameraPosition(b.panel);
        (c.*b.press)(b.variant);
        c.PurchaseItem();
        const int after = state::get(keys::Coins);
        EXPECT_GE(after, 0);
        // Either nothing was charged or exactly one full price, 4000 for a body paint and 2000 for
        // another part; a partial or double charge fails.
        EXPECT_TRUE(after == before || after == before - (std::string(b.panel) == "body" ? 4000 : 2000));
        spent += before - after;
    }
    EXPECT_EQ(state::get(keys::Coins), 9000 - spent);
    EXPECT_EQ(ownedKey("body_1"), 1);
    EXPECT_EQ(ownedKey("handle_3"), 1);
    EXPECT_EQ(ownedKey("body_3"), 0) << "9000 - 4000 - 2000 - 2000 leaves too little for a second paint";
}

// The Select methods fit a part without coins or ownership, so a balance of 0 will do. Order is
// the point: the body chosen after handlebar 2 must repaint the bar already fitted, and handlebar
// 1, chosen after body and plate, must take over both designs.
TEST_F(BikeCustomiseContent, BodyRepaintsTheSelectedHandlebarAndTheHandlebarCarriesThePlateDesign) {
    openMenu(0);
    BikeCustomise& c = *BikeCustomise::Instance;
    ASSERT_TRUE(click("Master Canves/MenuPanel/Play"));
    bikeModification_1& b = bike();
    c.SelectHandle(2);
    c.SelectBody(3);
    EXPECT_EQ(slotTexture(bikeModification_1::handleRenderer(*b.BikeHandle[2]), 0),
              b.TextureHandle_Body[3]->texture());
    EXPECT_EQ(slotTexture(b.BikeBody.get(), 0), b.TextureBody[3]->texture());

    c.SelectNumberPlate(4);
    c.SelectHandle(1);  // the high-rise bar: its paint sits on its child 1
    EXPECT_EQ(shownVariant(b.BikeHandle), 1);
    EXPECT_EQ(slotTexture(bikeModification_1::handleRenderer(*b.BikeHandle[1]), 0),
              b.TextureHandle_Body[3]->texture());
    EXPECT_EQ(b.NumberPlates[1]->parentObject(), b.BikeHandle[1].get())
        << "each handlebar carries its own plate";
    EXPECT_EQ(slotTexture(b.NumberPlates[1]->getComponent<MeshRenderer>(), 0),
              b.NumberPlateTexture[4]->texture());

    c.SelectTyres(3);
    // The tyre is material slot 1 of each wheel, while the body paint is slot 0. Front and rear
    // have separate renderers, so both have to be changed.
    EXPECT_EQ(slotTexture(b.BikeTyre_Front.get(), 1), b.TextureTyre[3]->texture());
    EXPECT_EQ(slotTexture(b.BikeTyre_Rear.get(), 1), b.TextureTyre[3]->texture());
    c.SelectExhausts(2);
    EXPECT_EQ(shownVariant(b.BikeExhausts), 2);
}

// The next level rides with the owned selections; an unowned preview rides as the stock part.
TEST_F(BikeCustomiseContent, TheLevelRidesOwnedSelectionsAndStockForUnownedPreviews) {
    // Only exhaust 1 and tyre 2 are owned, and with 0 coins nothing else can be bought, so the
    // handlebar, body and plate chosen below stay previews.
    Store::setInt("exaut_1", 1);
    Store::setInt("tyre_2", 1);
    openMenu(0);
    BikeCustomise& c = *BikeCustomise::Instance;
    c.HandleIndexxx(3);  // previewed, never bought
    c.ExautsIndexxx(1);
    c.TyreIndexxx(2);
    c.BodyIndexxx(3);          // previewed only: neither the frame nor the bar may wear it
    c.NumberPlatesIndexxx(2);  // the same for the plate design
    // Shows that the preview is still selected when the level loads, so the stock bar found there
    // is due to handle_3 not being owned, not to a lost selection.
    ASSERT_EQ(BikeCustomise::CurrentHandleIndex, 3);

    // The menu's objects go with its scene, so c must not be used past this point. The selection
    // indices are static and carry over to the level.
    runtime->engine().loadSceneNow(sceneflow::kFirstFreeRideScene);
    seconds(0.5);
    bikeModification_1& b = bike();
    EXPECT_EQ(b.gameObject().name, "Bike0(Clone)") << "the level's own bike, not the showroom's";
    EXPECT_EQ(shownVariant(b.BikeHandle), 0);
    EXPECT_EQ(shownVariant(b.BikeExhausts), 1);
    EXPECT_EQ(slotTexture(b.BikeTyre_Rear.get(), 1), b.TextureTyre[2]->texture());
    EXPECT_EQ(slotTexture(b.BikeBody.get(), 0), b.TextureBody[0]->texture());
    EXPECT_EQ(slotTexture(bikeModification_1::handleRenderer(*b.BikeHandle[0]), 0),
              b.TextureHandle_Body[0]->texture());
    EXPECT_EQ(slotTexture(b.NumberPlates[0]->getComponent<MeshRenderer>(), 0),
              b.NumberPlateTexture[0]->texture());

    // Back in the menu every selection starts over; what was bought stays bought.
    runtime->engine().loadSceneNow(sceneflow::kMenuScene);
    seconds(0.5);
    EXPECT_EQ(BikeCustomise::CurrentHandleIndex, 0);
    EXPECT_EQ(BikeCustomise::CurrentExhaustsIndex, 0);
    EXPECT_EQ(BikeCustomise::CurrentTyreIndex, 0);
    EXPECT_EQ(ownedKey("exaut_1"), 1);
    EXPECT_EQ(BikeCustomise::Instance->ExautsText.at(1)->text, "PURCHASED");
    // ... and is fitted again with one press, without the dialog.
    ASSERT_TRUE(click("Master Canves/MenuPanel/Play"));
    ASSERT_TRUE(click(kGarage + "Customise"));
    ASSERT_TRUE(click(kView + "PartTabs/ExhaustTab"));
    ASSERT_TRUE(click(kView + "ExhaustPanel/ExhaustVariants/Exhaust1"));
    EXPECT_FALSE(shown(kGarage + "ConfirmDialog"));
    EXPECT_EQ(shownVariant(bike().BikeExhausts), 1);
}

// Each press of Escape may close one layer only. The checks after a tap therefore look at what
// must remain as well as what must go, such as the exhaust panel behind the closed dialog. Nothing
// is bought, so 0 coins are enough.
TEST_F(BikeCustomiseContent, BackClosesTheDialogThenTheViewThenTheGarage) {
    ASSERT_NO_FATAL_FAILURE(openPart(0, "ExhaustTab"));
    ASSERT_TRUE(click(kView + "ExhaustPanel/ExhaustVariants/Exhaust1"));
    ASSERT_TRUE(shown(kGarage + "ConfirmDialog"));
    tapBack();
    EXPECT_FALSE(shown(kGarage + "ConfirmDialog"));
    EXPECT_TRUE(shown(kView + "ExhaustPanel"));
    tapBack();
    EXPECT_FALSE(shown(kView + "PartTabs"));
    EXPECT_FALSE(shown(kView + "ExhaustPanel"));
    EXPECT_TRUE(shown(kGarage + "Ride"));
    EXPECT_TRUE(shown(kGarage + "Browse/Next"));
    // Leaving the view has to hand the garage its own controls back; with this button still
    // disabled the view could not be opened again.
    EXPECT_TRUE(BikeCustomise::Instance->BikeCustomizationBtn->interactable);
    tapBack();
    EXPECT_TRUE(shown("Master Canves/MenuPanel"));
}

TEST_F(BikeCustomiseContent, OtherBikesShowComingSoonWithTheirStatistics) {
    openMenu(0);
    ASSERT_TRUE(click("Master Canves/MenuPanel/Play"));
    // One step on from bike 0 to bike 1, which has no customise view: the same button now opens
    // the notice, with that bike's statistics.
    ASSERT_TRUE(click(kGarage + "Browse/Next"));
    ASSERT_TRUE(click(kGarage + "Customise"));
    EXPECT_TRUE(shown(kGarage + "ComingSoon"));
    EXPECT_TRUE(shown(kGarage + "BikeStats/Stats1"));
    EXPECT_FALSE(shown(kGarage + "BikeStats/Stats0"));
    EXPECT_FALSE(shown(kView + "PartTabs"));
    ASSERT_TRUE(click(kGarage + "ComingSoon/ComingSoonOk"));
    EXPECT_FALSE(shown(kGarage + "ComingSoon"));
    // The statistics belong to the notice and must close with it, bringing the garage's own
    // buttons back.
    EXPECT_FALSE(shown(kGarage + "BikeStats"));
    EXPECT_TRUE(shown(kGarage + "Buy")) << "bike 1 is for sale";
}

// A video variant: with no video to show, the flags clear and the notice says so; a finished
// video pays the waiting variant of the flagged part, as the reward dispatch calls it.
TEST_F(BikeCustomiseContent, VideoVariantsAreClaimedByTheRewardStep) {
    ASSERT_NO_FATAL_FAILURE(openPart(5000, "TyreTab"));
    ASSERT_TRUE(click(kView + "TyrePanel/TyreVariants/Tyre3"));
    EXPECT_EQ(BikeCustomise::Instance->ConfirmText->text, "RED LINE: yours after a short video");
    ASSERT_TRUE(click(kGarage + "ConfirmDialog/ConfirmDialogCard/ConfirmYes"));
    BikeCustomise& c = *BikeCustomise::Instance;
    EXPECT_TRUE(shown(kGarage + "VideoNotAvailable"));
    // RewardPartVideo pays whichever part is flagged, so a flag left over here could give this
    // tyre away on a later, unrelated reward.
    EXPECT_FALSE(c.anyPartVideoFlag());
    EXPECT_EQ(state::get(keys::Coins), 5000) << "a video part costs no coins";

    // Member pointers let one loop body serve four parts: flag marks the part a video was started
    // for, waiting holds the variant to hand over, and labels picks the list with that part's
    // price labels.
    struct Case {
        const char* key;
        bool BikeCustomise::*flag;
        int BikeCustomise::*waiting;
        int variant;
        std::vector<Ref<Label>>& (*labels)(BikeCustomise&);
    };
    // Each key's number equals the variant in its row, and these are all video variants. The
    // lambdas capture nothing, so they convert to the plain function pointer in Case.
    const Case cases[] = {
        {"handle_2", &BikeCustomise::isHandleRewardedVideo, &BikeCustomise::HandleIndex, 2,
         [](BikeCustomise& b) -> std::vector<Ref<Label>>& { return b.HandlesText; }},
        {"tyre_4", &BikeCustomise::isTyreRewardedVideo, &BikeCustomise::TyreIndex, 4,
         [](BikeCustomise& b) -> std::vector<Ref<Label>>& { return b.TyreText; }},
        {"exaut_3", &BikeCustomise::isExautsRewardedVideo, &BikeCustomise::ExautsIndex, 3,
         [](BikeCustomise& b) -> std::vector<Ref<Label>>& { return b.ExautsText; }},
        {"nplate_1", &BikeCustomise::isNumberPlateRewardedVideo, &BikeCustomise::NumberPlatesIndex, 1,
         [](BikeCustomise& b) -> std::vector<Ref<Label>>& { return b.NumberPlateText; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.key);
        c.isExautsRewardedVideo = true;  // a flag left by a video closed early, on a coin variant
        c.ExautsIndex = 1;
        // In the exaut_3 round these lines overwrite the stale exhaust state just set, leaving one
        // flag on a video variant. In the other rounds two flags are up, and the reward must pass
        // over the exhaust and pay the other part.
        c.*k.waiting = k.variant;
        c.*k.flag = true;
        // Opened by hand so the check below can tell that the reward closes it.
        c.ConfirmDialogBox->setActive(true);
        EXPECT_TRUE(c.RewardPartVideo());
        EXPECT_EQ(ownedKey(k.key), 1);
        EXPECT_FALSE(c.*k.flag);
        EXPECT_FALSE(shown(kGarage + "ConfirmDialog"));
        Label& label = *(k.labels(c).at(static_cast<size_t>(k.variant)));
        EXPECT_EQ(label.text, "CLAIMED");
    }
    EXPECT_EQ(ownedKey("exaut_1"), 0) << "a flag on a coin variant never pays";
    // Cleared by hand because the last round set it again as a stale flag, and the final check
    // needs every flag down.
    c.isExautsRewardedVideo = false;
    EXPECT_FALSE(c.RewardPartVideo()) << "no flag: the menu's coin reward applies";
}

}  // namespace
}  // namespace rf
