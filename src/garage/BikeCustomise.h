#pragma once
// BikeCustomise: the garage's customisation view for bike 0. Five part types (handlebar, body,
// exhaust, tyres, number plate), each with a stock variant and four more bought with coins or
// unlocked by a rewarded video. Pressing a variant previews it on the showroom bike at once and
// selects it; the next level rides with the selected variants that are owned. The selections are
// statics (they outlive the menu scene) and are reset whenever the menu starts; ownership is
// stored. Other bikes get the "coming soon" notice and their statistics bars instead.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "state/Keys.h"

namespace rf {

class Animator;
class Button;
class Label;
class SmoothFollow_BikeCustom;
class garagecamer;
template <class T>
class TypeBuilder;

class BikeCustomise : public Behaviour {
  public:
    static Ref<BikeCustomise> Instance;

    Ref<GameObject> Camera;  // the showroom camera object
    Ref<Animator> CameraAnimator;
    Ref<SmoothFollow_BikeCustom> SmoothFollow_BC;
    Ref<garagecamer> orbitCamera;  // content field "garagecamer"
    // Close-up targets of the five parts.
    Ref<GameObject> HandlePosition, BodyPosition, TyrePosition, ExautsPosition, NumberPlatePosition;

    // The selected variant of each part, 0-4.
    static int CurrentHandleIndex, CurrentExhaustsIndex, CurrentTyreIndex, CurrentBodyIndex,
        CurrentNumberPlateIndex;

    // Each variant's label (by variant 0-4); the label's parent carries the variant's button.
    std::vector<Ref<Label>> HandlesText, BodyText, ExautsText, TyreText, NumberPlateText;
    Ref<GameObject> ConfirmDialogBox;
    Ref<Label> ConfirmText;  // says which variant the dialog offers and what it costs
    Ref<GameObject> NoEnoughCash;
    Ref<GameObject> VideoNotAvailable;

    // The variant waiting for confirmation in each part.
    int HandleIndex = 0, ExautsIndex = 0, TyreIndex = 0, NumberPlatesIndex = 0, BodyIndex = 0;
    // A rewarded video was asked for that part's waiting variant.
    bool isHandleRewardedVideo = false, isTyreRewardedVideo = false, isExautsRewardedVideo = false,
         isNumberPlateRewardedVideo = false;

    Ref<GameObject> BikeStats;              // statistics panel; one child per bike when it has them
    Ref<GameObject> CumstomizationLayouts;  // children 0-4: the five part sub-panels
    Ref<GameObject> comingSoon;
    std::string PanelName;  // the part whose sub-panel is open
    Ref<GameObject> BackSimple, Back_Customation;
    Ref<Button> BikeCustomizationBtn;
    // The garage's own controls (arrows, name, detail card, ride button), out of the way while the
    // customisation view is open.
    std::vector<Ref<GameObject>> bikeControls;
    // The main menu's manager: coin counters and the banner (reached by its named operations).
    Ref<Behaviour> menu;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // ---- buttons ----
    void BikeCustomization();
    void BikeCustomizationBtnEnable();
    void CameraPosition(const std::string& name);
    void BackToGarage();
    void HandleIndexxx(int k);
    void BodyIndexxx(int k);
    void ExautsIndexxx(int k);
    void TyreIndexxx(int k);
    void NumberPlatesIndexxx(int k);
    void SelectHandle(int k);
    void SelectBody(int k);
    void SelectExhausts(int k);
    void SelectTyres(int k);
    void SelectNumberPlate(int k);
    void PurchaseItem();
    void PurchaseItemStatus();

    // ---- rewarded videos ----
    bool anyPartVideoFlag() const;
    // What a finished rewarded video pays in the menu while a part flag is set: closes the confirm
    // dialog, records the waiting variant of the first flagged part, labels it "CLAIMED" and clears
    // that part's flag. False when no case applies.
    bool RewardPartVideo();
    // No video on either network: every part flag cleared, the no-video notice shown.
    void NoVideoForParts();

    // ---- leaving the view (the menu's Back key) ----
    bool isOpen() const;
    // Closes the notice or dialog on top of the view, if one shows; true when it did.
    bool closeTopNotice();
    void LeaveCustomisation();

    static void resetStatics();
    static void describe(TypeBuilder<BikeCustomise>& t);

  private:
    void pressVariant(keys::PartKind kind, int k);
    void selectVariant(keys::PartKind kind, int k);
    int& waitingVariant(keys::PartKind kind);
    static int& currentVariant(keys::PartKind kind);
    void showFitted(keys::PartKind kind);  // marks the selected variant's button
    bool* videoFlag(keys::PartKind kind);
    std::vector<Ref<Label>>& labels(keys::PartKind kind);
    void markOwned(keys::PartKind kind, int k);
    void describeOffer(keys::PartKind kind, int k);
    void purchase(keys::PartKind kind);
    void requestRewardedVideo();  // BikeCustomiseVideo.cpp: the ad manager's rewarded video
    void callMenu(const char* method);
    void setOrbit(bool on);
};

}  // namespace rf
