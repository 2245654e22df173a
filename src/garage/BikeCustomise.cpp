/*
 * Runs the garage's parts shop for one bike: it opens and closes the panels, moves the camera
 * between parts, fits variants and sells them for coins or a rewarded video. A press goes through
 * pressVariant, which notes an unowned variant as waiting and opens the dialog. PurchaseItem then
 * picks the part by PanelName, set earlier by CameraPosition, and buys the waiting variant. A
 * video purchase ends later, in RewardPartVideo or NoVideoForParts, with one flag per part
 * carrying it across. What is fitted lives in statics that Start zeroes, while purchases are
 * written to the Store.
 */
#include "garage/BikeCustomise.h"

#include <string>

#include "garage/BikeCustomiseParts.h"
#include "garage/SmoothFollow_BikeCustom.h"
#include "garage/bikeModification_1.h"
#include "garage/garagecamer.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guarded.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "state/SharedStatics.h"
#include "state/Statics.h"

namespace rf {

using keys::PartKind;

Ref<BikeCustomise> BikeCustomise::Instance;
// The fitted variant of each part, 0 being the stock one. These are never saved: Start and
// resetStatics both put them back to 0.
int BikeCustomise::CurrentHandleIndex = 0;
int BikeCustomise::CurrentExhaustsIndex = 0;
int BikeCustomise::CurrentTyreIndex = 0;
int BikeCustomise::CurrentBodyIndex = 0;
int BikeCustomise::CurrentNumberPlateIndex = 0;

namespace {
constexpr float kButtonGuardSeconds = 0.5f;
// Index of the one bike whose parts can be changed; any other index gets the statistics and
// coming-soon panels instead.
constexpr int kCustomisableBike = 0;
// The child of a variant's button that marks the variant fitted on the bike, when the content has one.
const std::string kFittedMarker = "Fitted";

// An unset reference is skipped, so callers can name panels without checking that the scene has
// them.
void show(const Ref<GameObject>& object, bool visible) {
    if (GameObject* o = object.get()) o->setActive(visible);
}

// Asks for activeInHierarchy, so an object that is switched on under a hidden parent counts as not
// showing.
bool showing(const Ref<GameObject>& object) {
    GameObject* o = object.get();
    return o && o->activeInHierarchy();
}

void switchOn(Component* c, bool on) {
    if (c) c->setEnabled(on);
}
}  // namespace

void BikeCustomise::resetStatics() {
    Instance.reset();
    CurrentHandleIndex = CurrentExhaustsIndex = CurrentTyreIndex = CurrentBodyIndex =
        CurrentNumberPlateIndex = 0;
}

void BikeCustomise::Awake() {
    Instance = refAs<BikeCustomise>();
}

void BikeCustomise::Start() {
    Instance = refAs<BikeCustomise>();
    if (GameObject* cam = Camera.get()) {
        // A component that isn't found leaves its reference unchanged, which is why setOrbit and
        // CameraPosition test each one before use.
        if (auto* a = cam->getComponent<Animator>()) CameraAnimator = a->refAs<Animator>();
        if (auto* f = cam->getComponent<SmoothFollow_BikeCustom>())
            SmoothFollow_BC = f->refAs<SmoothFollow_BikeCustom>();
        if (auto* o = cam->getComponent<garagecamer>()) orbitCamera = o->refAs<garagecamer>();
    }
    // Coming back from a level starts the garage on stock parts again; what is owned stays owned.
    CurrentHandleIndex = CurrentExhaustsIndex = CurrentTyreIndex = CurrentBodyIndex =
        CurrentNumberPlateIndex = 0;
    // A video asked for before this visit must not pay out a part now, so no request is carried
    // over.
    isHandleRewardedVideo = isTyreRewardedVideo = isExautsRewardedVideo = isNumberPlateRewardedVideo = false;
    PurchaseItemStatus();
    // Reads the indexes, so it has to come after they are zeroed. It only sets the markers on the
    // buttons; the bike itself is not told to change parts here.
    for (const garage::PartLine& line : garage::kParts) showFitted(line.kind);
}

void BikeCustomise::OnDestroy() {
    // Another instance may already have put itself in Instance, so this one clears the reference
    // only while it is still its own.
    if (Instance.get() == this) Instance.reset();
}

void BikeCustomise::callMenu(const char* method) {
    // The menu is held as a plain Behaviour, so its methods are reached by their names as strings.
    if (Behaviour* m = menu.get()) guarded(this, method, [&] { m->callMethod(method); });
}

// ---- opening, close-ups, leaving ----

void BikeCustomise::BikeCustomization() {
    // The shown bike decides between two screens: the customisable one gets the part layouts, and
    // any other gets its statistics with the coming-soon notice and returns early.
    const int shown = shared::MenuManager::bikeindex;
    if (shown != kCustomisableBike) {
        show(BikeStats, true);
        // A statistics panel with one card per bike shows the shown bike's card.
        if (GameObject* stats = BikeStats.get()) {
            const size_t cards = stats->transform().childCount();
            // The cards change only if there is one for this bike. With bike 2 and three cards,
            // card 2 is switched on and 0 and 1 off; with two cards all stay as they are.
            if (cards > static_cast<size_t>(shown))
                for (size_t i = 0; i < cards; ++i)
                    stats->transform().child(i).gameObject().setActive(static_cast<int>(i) == shown);
        }
        show(CumstomizationLayouts, false);
        show(comingSoon, true);
        // Queued by name, so the string has to stay in step with the method name registered in
        // describe.
        invoke("BikeCustomizationBtnEnable", kButtonGuardSeconds);
        return;
    }
    show(BikeStats, false);
    show(CumstomizationLayouts, true);
    show(BackSimple, false);
    show(Back_Customation, true);
    for (auto& control : bikeControls) show(control, false);
    // The button stays off while the layouts are open; LeaveCustomisation turns it on again, and
    // also undoes the hidden bike controls, the swapped back buttons and the hidden banner.
    if (Button* b = BikeCustomizationBtn.get()) b->interactable = false;
    callMenu("HideBanner");
}

void BikeCustomise::BikeCustomizationBtnEnable() {
    if (Button* b = BikeCustomizationBtn.get()) b->interactable = true;
}

// Orbiting and following a part exclude each other: the orbit script and the animator run
// together, and the follow script runs only when both are off.
void BikeCustomise::setOrbit(bool on) {
    if (orbitCamera) switchOn(orbitCamera.get(), on);
    if (CameraAnimator) switchOn(CameraAnimator.get(), on);
    if (SmoothFollow_BC) switchOn(SmoothFollow_BC.get(), !on);
}

void BikeCustomise::CameraPosition(const std::string& name) {
    setOrbit(false);
    // Stored even for an unknown name, because PurchaseItem later compares it with each part's
    // panelName to learn which part is being bought.
    PanelName = name;
    const Ref<GameObject>* target = name == "handle"        ? &HandlePosition
                                    : name == "body"        ? &BodyPosition
                                    : name == "tyre"        ? &TyrePosition
                                    : name == "exauts"      ? &ExautsPosition
                                    : name == "numberplate" ? &NumberPlatePosition
                                                            : nullptr;
    // An unknown name leaves the follow script on its previous target, though the orbit has
    // already stopped.
    if (target && SmoothFollow_BC) SmoothFollow_BC->target = *target;
}

void BikeCustomise::BackToGarage() {
    setOrbit(true);
}

bool BikeCustomise::isOpen() const {
    return showing(CumstomizationLayouts);
}

// Closes at most one notice per call, the first showing one in the listed order, and returns true
// if it did. A caller can so tell a press that closed a notice from one that still has to be
// handled.
bool BikeCustomise::closeTopNotice() {
    for (const Ref<GameObject>* notice : {&NoEnoughCash, &VideoNotAvailable, &ConfirmDialogBox, &comingSoon})
        if (showing(*notice)) {
            show(*notice, false);
            // Compares which member the loop is at, not the object it refers to. The coming-soon
            // notice was opened together with the statistics, so both go, and the button is
            // enabled without waiting for the delayed call.
            if (notice == &comingSoon) {
                show(BikeStats, false);
                BikeCustomizationBtnEnable();
            }
            return true;
        }
    return false;
}

void BikeCustomise::LeaveCustomisation() {
    show(CumstomizationLayouts, false);
    for (auto& control : bikeControls) show(control, true);
    BikeCustomizationBtnEnable();
    BackToGarage();
    // Hiding the parent leaves its children's own active flags alone, so the first five are
    // switched off one by one; otherwise a panel left open would be back at the next opening. The
    // childCount test allows for a layout with fewer.
    if (GameObject* layouts = CumstomizationLayouts.get())
        for (size_t i = 0; i < 5 && i < layouts->transform().childCount(); ++i)
            layouts->transform().child(i).gameObject().setActive(false);
    show(Back_Customation, false);
    show(BackSimple, true);
    callMenu("ShowBanner");
}

// ---- variants ----

int& BikeCustomise::waitingVariant(PartKind kind) {
    // Gives a reference, so pressVariant can write the waiting index and purchase and
    // RewardPartVideo read the same one. NumberPlate leaves the switch for the final return, which
    // gives every path a value.
    switch (kind) {
        case PartKind::Handle:
            return HandleIndex;
        case PartKind::Body:
            return BodyIndex;
        case PartKind::Exhaust:
            return ExautsIndex;
        case PartKind::Tyre:
            return TyreIndex;
        case PartKind::NumberPlate:
            break;
    }
    return NumberPlatesIndex;
}

// Points to the flag that marks a requested video for this part. Body gives null, so a caller that
// may pass Body has to test the result.
bool* BikeCustomise::videoFlag(PartKind kind) {
    switch (kind) {
        case PartKind::Handle:
            return &isHandleRewardedVideo;
        case PartKind::Exhaust:
            return &isExautsRewardedVideo;
        case PartKind::Tyre:
            return &isTyreRewardedVideo;
        case PartKind::NumberPlate:
            return &isNumberPlateRewardedVideo;
        case PartKind::Body:
            break;
    }
    return nullptr;  // every body paint is sold for coins
}

// The lists are indexed by variant number: entry k is the caption on variant k's button.
std::vector<Ref<Label>>& BikeCustomise::labels(PartKind kind) {
    switch (kind) {
        case PartKind::Handle:
            return HandlesText;
        case PartKind::Body:
            return BodyText;
        case PartKind::Exhaust:
            return ExautsText;
        case PartKind::Tyre:
            return TyreText;
        case PartKind::NumberPlate:
            break;
    }
    return NumberPlateText;
}

// Only variants 1 to 4 can be for sale, so the stock part 0 never opens the dialog. The waiting
// index is what a later PurchaseItem buys, and the selection below runs for owned and unowned
// variants alike.
void BikeCustomise::pressVariant(PartKind kind, int k) {
    if (k >= 1 && k <= 4 && !garage::ownsVariant(kind, k)) {
        show(ConfirmDialogBox, true);
        waitingVariant(kind) = k;
        describeOffer(kind, k);
    }
    selectVariant(kind, k);
}

int& BikeCustomise::currentVariant(PartKind kind) {
    switch (kind) {
        case PartKind::Handle:
            return CurrentHandleIndex;
        case PartKind::Body:
            return CurrentBodyIndex;
        case PartKind::Exhaust:
            return CurrentExhaustsIndex;
        case PartKind::Tyre:
            return CurrentTyreIndex;
        case PartKind::NumberPlate:
            break;
    }
    return CurrentNumberPlateIndex;
}

// Climbs from each caption to its button and looks there for the marker child. With variant 2
// selected, marker 2 is switched on and the others off. Empty captions and buttons without a
// marker are passed over.
void BikeCustomise::showFitted(PartKind kind) {
    const int selected = currentVariant(kind);
    auto& list = labels(kind);
    for (size_t i = 0; i < list.size(); ++i)
        if (Label* label = list[i].get())
            if (GameObject* holder = label->gameObject().parentObject())
                if (Transform* marker = holder->transform().find(kFittedMarker))
                    marker->gameObject().setActive(static_cast<int>(i) == selected);
}

void BikeCustomise::selectVariant(PartKind kind, int k) {
    // An index out of range changes nothing. Ownership is not asked about here; that is up to the
    // caller.
    if (k < 0 || k >= garage::kVariantCount) return;
    // The bike may be absent: the static selection and the markers are still updated, and only the
    // call to the bike is left out.
    bikeModification_1* bike = bikeModification_1::Instance.get();
    switch (kind) {
        case PartKind::Handle:
            CurrentHandleIndex = k;
            if (bike) bike->SelectHandle(k);
            break;
        case PartKind::Body:
            // The selection changes first: the bike repaints the selected handlebar with it.
            CurrentBodyIndex = k;
            if (bike) bike->SelectBody(k);
            break;
        case PartKind::Exhaust:
            CurrentExhaustsIndex = k;
            if (bike) bike->SelectExhausts(k);
            break;
        case PartKind::Tyre:
            CurrentTyreIndex = k;
            if (bike) bike->SelectTyre(k);
            break;
        case PartKind::NumberPlate:
            CurrentNumberPlateIndex = k;
            if (bike) bike->SelectNumberPlate(k);
            break;
    }
    showFitted(kind);
}

// The five Indexxx methods are the presses that can lead to a sale, as they pass through
// pressVariant. Each is a separate method with one number because describe registers them by name.
void BikeCustomise::HandleIndexxx(int k) {
    pressVariant(PartKind::Handle, k);
}
void BikeCustomise::BodyIndexxx(int k) {
    pressVariant(PartKind::Body, k);
}
void BikeCustomise::ExautsIndexxx(int k) {
    pressVariant(PartKind::Exhaust, k);
}
void BikeCustomise::TyreIndexxx(int k) {
    pressVariant(PartKind::Tyre, k);
}
void BikeCustomise::NumberPlatesIndexxx(int k) {
    pressVariant(PartKind::NumberPlate, k);
}
// The five Select methods fit a variant directly, with no ownership test and no dialog.
void BikeCustomise::SelectHandle(int k) {
    selectVariant(PartKind::Handle, k);
}
void BikeCustomise::SelectBody(int k) {
    selectVariant(PartKind::Body, k);
}
void BikeCustomise::SelectExhausts(int k) {
    selectVariant(PartKind::Exhaust, k);
}
void BikeCustomise::SelectTyres(int k) {
    selectVariant(PartKind::Tyre, k);
}
void BikeCustomise::SelectNumberPlate(int k) {
    selectVariant(PartKind::NumberPlate, k);
}

void BikeCustomise::describeOffer(PartKind kind, int k) {
    Label* text = ConfirmText.get();
    auto& list = labels(kind);
    // Without a caption for this variant the dialog keeps the text it had.
    if (!text || static_cast<size_t>(k) >= list.size() || !list[static_cast<size_t>(k)]) return;
    // The variant's name is the other caption on its button.
    std::string name;
    if (GameObject* holder = list[static_cast<size_t>(k)]->gameObject().parentObject())
        if (Transform* caption = holder->transform().find("Name"))
            if (auto* label = caption->gameObject().getComponent<Label>()) name = label->text;
    const std::string offer =
        garage::isVideoVariant(kind, k)
            ? "yours after a short video"
            : std::to_string(garage::partLine(kind).price[static_cast<size_t>(k)]) + " coins";
    // A variant named Chrome with a price of 500 reads "Chrome: 500 coins"; without a name it
    // reads just "500 coins".
    text->text = name.empty() ? offer : name + ": " + offer;
}

void BikeCustomise::markOwned(PartKind kind, int k) {
    auto& list = labels(kind);
    // The cast turns a negative k into a huge number, so this one test refuses both ends.
    if (static_cast<size_t>(k) >= list.size()) return;
    // The button stays clickable: the selections start over with every menu visit, so an owned
    // part must stay one press away (pressing an owned variant fits it without a dialog).
    if (Label* label = list[static_cast<size_t>(k)].get())
        label->text = garage::isVideoVariant(kind, k) ? "CLAIMED" : "PURCHASED";
}

void BikeCustomise::purchase(PartKind kind) {
    const int k = waitingVariant(kind);
    selectVariant(kind, k);
    if (k < 1 || k > 4) return;  // nothing is waiting: the stock part is never sold
    if (garage::isVideoVariant(kind, k)) {
        // The flag has to be up before the video is requested, since RewardPartVideo finds the
        // part to hand over by it. Nothing is stored as owned yet.
        if (bool* flag = videoFlag(kind)) *flag = true;
        requestRewardedVideo();
        return;
    }
    const int price = garage::partLine(kind).price[static_cast<size_t>(k)];
    // Having exactly the price is enough: 500 coins pay for a 500 coin part and leave 0. With 499
    // the notice shows and neither coins nor ownership change.
    if (state::get(keys::Coins) < price) {
        show(NoEnoughCash, true);
        return;
    }
    state::set(keys::Coins, state::get(keys::Coins) - price);
    Store::setInt(keys::part(kind, k), 1);
    markOwned(kind, k);
}

void BikeCustomise::PurchaseItem() {
    // Buys for the part whose panel name CameraPosition stored last; if no name matches, nothing
    // is bought. The menu is asked for SetText in either case, after any coins have been taken.
    for (const garage::PartLine& line : garage::kParts)
        if (PanelName == line.panelName) purchase(line.kind);
    callMenu("SetText");
}

// Puts the owned captions back from what is stored, for variants 1 to 4 of each part; 0 is stock
// and has no purchase to show.
void BikeCustomise::PurchaseItemStatus() {
    for (const garage::PartLine& line : garage::kParts)
        for (int k = 1; k <= 4; ++k)
            if (garage::ownsVariant(line.kind, k)) markOwned(line.kind, k);
}

// ---- rewarded videos ----

bool BikeCustomise::anyPartVideoFlag() const {
    // Body has no flag to test, as videoFlag gives null for it.
    return isHandleRewardedVideo || isTyreRewardedVideo || isExautsRewardedVideo ||
           isNumberPlateRewardedVideo;
}

// Hands over at most one part per call and returns whether it did. The dialog is closed in both
// cases.
bool BikeCustomise::RewardPartVideo() {
    show(ConfirmDialogBox, false);
    // The first flagged part whose waiting variant a video unlocks takes the reward.
    for (PartKind kind : {PartKind::Handle, PartKind::Tyre, PartKind::Exhaust, PartKind::NumberPlate}) {
        // Body is left out of the list above, so the pointer is never null when it is read below.
        bool* flag = videoFlag(kind);
        const int k = waitingVariant(kind);
        // Both tests are needed: the waiting index may have moved to a coin variant since the
        // video was requested, and such a variant must not be given away for a video.
        if (!*flag || !garage::isVideoVariant(kind, k)) continue;
        Store::setInt(keys::part(kind, k), 1);
        markOwned(kind, k);
        *flag = false;
        return true;
    }
    return false;
}

void BikeCustomise::NoVideoForParts() {
    // Drops the requests that got no video, so a later reward for something else can't unlock one
    // of these parts.
    isHandleRewardedVideo = isTyreRewardedVideo = isExautsRewardedVideo = isNumberPlateRewardedVideo = false;
    show(VideoNotAvailable, true);
}

// Binds the names used by scene data and by calls made by name to the members, so the strings must
// keep their spelling even if a member is renamed: "garagecamer" already stands for orbitCamera.
// The video flags and the Current indexes are not listed.
void BikeCustomise::describe(TypeBuilder<BikeCustomise>& t) {
    t.field("Camera", &BikeCustomise::Camera)
        .field("CameraAnimator", &BikeCustomise::CameraAnimator)
        .field("SmoothFollow_BC", &BikeCustomise::SmoothFollow_BC)
        .field("garagecamer", &BikeCustomise::orbitCamera)
        .field("HandlePosition", &BikeCustomise::HandlePosition)
        .field("BodyPosition", &BikeCustomise::BodyPosition)
        .field("TyrePosition", &BikeCustomise::TyrePosition)
        .field("ExautsPosition", &BikeCustomise::ExautsPosition)
        .field("NumberPlatePosition", &BikeCustomise::NumberPlatePosition)
        .field("HandlesText", &BikeCustomise::HandlesText)
        .field("BodyText", &BikeCustomise::BodyText)
        .field("ExautsText", &BikeCustomise::ExautsText)
        .field("TyreText", &BikeCustomise::TyreText)
        .field("NumberPlateText", &BikeCustomise::NumberPlateText)
        .field("ConfirmDialogBox", &BikeCustomise::ConfirmDialogBox)
        .field("ConfirmText", &BikeCustomise::ConfirmText)
        .field("NoEnoughCash", &BikeCustomise::NoEnoughCash)
        .field("VideoNotAvailable", &BikeCustomise::VideoNotAvailable)
        .field("HandleIndex", &BikeCustomise::HandleIndex)
        .field("ExautsIndex", &BikeCustomise::ExautsIndex)
        .field("TyreIndex", &BikeCustomise::TyreIndex)
        .field("NumberPlatesIndex", &BikeCustomise::NumberPlatesIndex)
        .field("BodyIndex", &BikeCustomise::BodyIndex)
        .field("BikeStats", &BikeCustomise::BikeStats)
        .field("CumstomizationLayouts", &BikeCustomise::CumstomizationLayouts)
        .field("comingSoon", &BikeCustomise::comingSoon)
        .field("PanelName", &BikeCustomise::PanelName)
        .field("BackSimple", &BikeCustomise::BackSimple)
        .field("Back_Customation", &BikeCustomise::Back_Customation)
        .field("BikeCustomizationBtn", &BikeCustomise::BikeCustomizationBtn)
        .field("bikeControls", &BikeCustomise::bikeControls)
        .field("menu", &BikeCustomise::menu)
        .method("BikeCustomization", &BikeCustomise::BikeCustomization)
        .method("BikeCustomizationBtnEnable", &BikeCustomise::BikeCustomizationBtnEnable)
        .method("CameraPosition", &BikeCustomise::CameraPosition)
        .method("BackToGarage", &BikeCustomise::BackToGarage)
        .method("HandleIndexxx", &BikeCustomise::HandleIndexxx)
        .method("BodyIndexxx", &BikeCustomise::BodyIndexxx)
        .method("ExautsIndexxx", &BikeCustomise::ExautsIndexxx)
        .method("TyreIndexxx", &BikeCustomise::TyreIndexxx)
        .method("NumberPlatesIndexxx", &BikeCustomise::NumberPlatesIndexxx)
        .method("SelectHandle", &BikeCustomise::SelectHandle)
        .method("SelectBody", &BikeCustomise::SelectBody)
        .method("SelectExhausts", &BikeCustomise::SelectExhausts)
        .method("SelectTyres", &BikeCustomise::SelectTyres)
        .method("SelectNumberPlate", &BikeCustomise::SelectNumberPlate)
        .method("PurchaseItem", &BikeCustomise::PurchaseItem)
        .method("PurchaseItemStatus", &BikeCustomise::PurchaseItemStatus)
        .method("NoVideoForParts", &BikeCustomise::NoVideoForParts);
}

}  // namespace rf

// Statics outlive the garage object, so they need this hook to be cleared. It stands outside the
// namespace, hence the qualified name.
RF_REGISTER_STATICS_RESET(BikeCustomise, &rf::BikeCustomise::resetStatics)
