// What the level does for the riding behaviours: it keeps the bike, hands it the held driving
// buttons, and shows on its HUD and panels what the bike and the rider report.
#include "level/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "riding/Motorcycle_Controller.h"

namespace rf {

namespace {
// The comma expression lets a static bool's initialiser do the registration before the level runs.
// The lambda reads the instance at each call, so the riding code follows whichever manager Awake
// stored last.
[[maybe_unused]] const bool levelSourceInstalled =
    (riding::setLevelSource([]() -> riding::RidingLevel* { return GameManager::instance.get(); }), true);

Button* buttonOn(const Ref<GameObject>& object) {
    GameObject* g = object.get();
    return g ? g->getComponent<Button>() : nullptr;
}
}  // namespace

void GameManager::bikeStarted(Motorcycle_Controller& bike) {
    motorcycle = bike.refAs<Motorcycle_Controller>();
    playerBike = bike.gameObject().refAs<GameObject>();
}

// Goes through playerBike, which spawnBike already fills, rather than through motorcycle, so the
// answer does not depend on bikeStarted having run.
Motorcycle_Controller* GameManager::riddenBike() const {
    GameObject* bike = playerBike.get();
    return bike ? bike->getComponent<Motorcycle_Controller>() : nullptr;
}

BikeControls GameManager::playerControls() const {
    BikeControls held;
    held.throttle = isThrottleforward;
    held.brake = isBrakebackward;
    held.leanBack = isleftside;
    held.leanForward = isRightside;
    return held;
}

riding::FlipPopUps GameManager::flipPopUps() const {
    // Positional: both flip objects come first, then both T objects, each pair front before back.
    return {frontFlip, backFlip, frontFlipT, backFlipT};
}

void GameManager::showLeanButtons(bool shown) {
    if (GameObject* pair = leftRightButton.get()) pair->setActive(shown);
}

void GameManager::setBrakeButtonInteractable(bool interactable) {
    if (Button* b = buttonOn(brakeButton)) b->interactable = interactable;
}

void GameManager::showRideProgress(float distanceToFinish) {
    // The bar's maximum is the start-to-finish distance from setUpProgressBars, so the bar fills
    // as the distance shrinks: with a maximum of 400 and 100 left it stands at 300.
    if (Slider* bar = playerDirection.get()) bar->setValue(bar->maxValue() - distanceToFinish);
}

void GameManager::glideRideProgressToEnd() {
    if (Slider* bar = playerDirection.get())
        bar->setValue(math::lerpUnclamped(bar->value(), bar->maxValue(), 4.0f * Time::deltaTime()));
}

void GameManager::placeCheckpointMarkers(const std::array<float, 5>& values) {
    const Ref<Slider>* markers[5] = {&checkpoint1, &checkpoint2, &checkpoint3, &checkpoint4, &checkpoint5};
    for (int i = 0; i < 5; ++i)
        if (Slider* s = markers[i]->get()) s->setValue(values[i]);
}

void GameManager::markCheckpointReached(int k) {
    const Ref<Slider>* markers[5] = {&checkpoint1, &checkpoint2, &checkpoint3, &checkpoint4, &checkpoint5};
    // k counts from 1 to 5, hence the shift. The icon is expected at the third child's first
    // child; reordering the marker's children breaks this lookup.
    GameObject& marker = (*markers[k - 1])->gameObject();
    UiImage* icon = marker.transform().child(2).child(0).gameObject().getComponent<UiImage>();
    if (!icon) throw NullReferenceError("checkpoint marker " + std::to_string(k) + " has no icon");
    icon->color = Color{0, 1, 0, 1};
}

// The parameter hides the member backFlip that flipPopUps hands out; inside this method the name
// means the kind of flip.
void GameManager::countFlip(bool backFlip) {
    (backFlip ? back_flips : front_flips) += 1;
}

void GameManager::stopClock() {
    // Start sets the same flag to hold a free-ride clock before the first throttle, so on its own
    // it does not mean that the level was won.
    isCompleted = true;
}

void GameManager::markFinished() {
    isFinished = true;
}

GameObject* GameManager::finishView() const {
    return completeCamPos.get();
}

void GameManager::setFinishView(GameObject* view) {
    // A null view clears the stored reference, and finishView then returns null.
    completeCamPos = view ? view->refAs<GameObject>() : Ref<GameObject>();
}

void GameManager::showRaceWon(bool shown) {
    show(Race_Won, shown);
}

void GameManager::showRaceLost(bool shown) {
    show(Race_Lost, shown);
}

void GameManager::writeBikeRequirementNotice(const std::string& text) {
    GameObject& notice = forcefullyFailedPanel->transform().child(0).gameObject();
    Label* label = notice.getComponent<Label>();
    if (!label) throw NullReferenceError("the bike requirement notice has no label");
    label->text = text;
}

void GameManager::showBikeRequirementPanel() {
    forcefullyFailedPanel->setActive(true);
}

void GameManager::showFailedPanel(const std::string& reason) {
    // The reason is written before the panel is switched on, so the panel does not open with the
    // text of an earlier failure.
    failedInfoText->text = reason;
    LevelFailedPanel->setActive(true);
}

bool GameManager::rideOverPanelShowing() const {
    return isShowing(LevelFailedPanel) || isShowing(LevelCompletepanel);
}

std::shared_ptr<Material> GameManager::transparentTubeMaterial() const {
    return tubeTransparent;
}

void GameManager::startTutorialStep() {
    isTutorialInProgress = true;
}

}  // namespace rf
