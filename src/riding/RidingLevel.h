#pragma once
// What the riding behaviours ask of the running level controller. The level controller
// implements it and installs the reader when its code is linked, so riding never includes the
// level: the bike reports its progress, flips, crash and finish here, and the level updates its
// HUD, panels and outcome. riding::level() is nullptr while no level controller runs.
#include <array>
#include <memory>
#include <string>

#include "riding/BikeControls.h"
#include "state/LevelCourse.h"

namespace rf {

class Animator;
class AudioSource;
class GameObject;
class Motorcycle_Controller;
struct Material;

namespace riding {

// The HUD's flip pop-ups, plain and with a time bonus.
struct FlipPopUps {
    Ref<GameObject> frontFlip, backFlip, frontFlipTime, backFlipTime;
};

class RidingLevel {
  public:
    virtual ~RidingLevel() = default;

    // ---- the bike ----
    // The player's bike has started: the level keeps it as its bike.
    virtual void bikeStarted(Motorcycle_Controller& bike) = 0;
    // The level's bike, as the level knows it (nullptr when none).
    virtual Motorcycle_Controller* riddenBike() const = 0;
    // The on-screen driving buttons as the player holds them now.
    virtual BikeControls playerControls() const = 0;
    virtual FlipPopUps flipPopUps() const = 0;
    virtual void showLeanButtons(bool shown) = 0;
    virtual void setBrakeButtonInteractable(bool interactable) = 0;

    // ---- progress ----
    // Distance left to the finish marker; the progress bar shows it.
    virtual void showRideProgress(float distanceToFinish) = 0;
    // After the finish the bar glides toward full, one frame at a time.
    virtual void glideRideProgressToEnd() = 0;
    // The HUD checkpoint markers sit at these bar values (levels with their own layout).
    virtual void placeCheckpointMarkers(const std::array<float, 5>& values) = 0;
    // HUD marker k (1-5) shows as reached; throws NullReferenceError when it is missing.
    virtual void markCheckpointReached(int k) = 0;

    // ---- flips ----
    virtual void countFlip(bool backFlip) = 0;
    virtual void CountFlipsandSet() = 0;
    virtual void IncreaseTime() = 0;

    // ---- crash, finish and outcome ----
    virtual void stopClock() = 0;
    virtual void markFinished() = 0;
    virtual void hideHud() = 0;
    virtual void levelFailed() = 0;
    virtual void levelComplete() = 0;
    virtual void WaitForSeondsssFail() = 0;
    virtual void CheckLevelFail() = 0;
    virtual void RandomGameIcon() = 0;
    // Where the finish camera glides to (nullptr until the finish set it).
    virtual GameObject* finishView() const = 0;
    virtual void setFinishView(GameObject* view) = 0;
    virtual void showRaceWon(bool shown) = 0;
    virtual void showRaceLost(bool shown) = 0;
    // The race bike requirement notice: its text, then the panel (each throws when missing).
    virtual void writeBikeRequirementNotice(const std::string& text) = 0;
    virtual void showBikeRequirementPanel() = 0;
    // The fail panel with its reason (throws when missing).
    virtual void showFailedPanel(const std::string& reason) = 0;
    // The fail or completion panel is up: level hazards stop.
    virtual bool rideOverPanelShowing() const = 0;

    // ---- zones ----
    virtual std::shared_ptr<Material> transparentTubeMaterial() const = 0;
    virtual void startTutorialStep() = 0;  // a tutorial trigger was reached
    virtual void tutorialFunction(bool isTutorial) = 0;
    virtual void DisableControlLevel11() = 0;
    // The driving buttons go (the bike's controls are cleared); the brake flag as a zone sets it.
    virtual void HideControls() = 0;
    virtual void isbrakedefine(bool brake) = 0;
};

// The running level controller, or nullptr.
RidingLevel* level();
void setLevelSource(RidingLevel* (*source)());

// The running level's configuration, through the helpers below.
// The follow camera rig of the level (nullptr when no level runs or it has none).
GameObject* levelCameraRig();
// The animator on the camera rig; throws NullReferenceError when there is none.
Animator* levelCameraAnimator();
// The finish marker (nullptr when none).
GameObject* levelCompleteObject();
bool levelIsRain();
// Throws NullReferenceError when no level runs.
int levelTargetFlips();
// One of the level's sound sources (nullptr when the level or the source is missing).
AudioSource* levelSound(CourseSound which);

}  // namespace riding
}  // namespace rf
