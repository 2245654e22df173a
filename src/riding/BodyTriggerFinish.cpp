// The rider reaching the finish: stopping the bike and the outcome of each mode (level complete,
// race won or lost, flip target missed, race won on a bike below the requirement).
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "riding/BodyTrigger.h"
#include "riding/Checkpoint.h"
#include "riding/Motorcycle_Controller.h"
#include "riding/RidingLevel.h"
#include "riding/RidingPlatform.h"
#include "state/Keys.h"
#include "state/SharedStatics.h"

namespace rf {

namespace {
// Passed to each invoke in finishSequence. A race result shown at the line stays up for this long,
// until the delayed method calls hideRaceResults.
constexpr float kOutcomeDelay = 4.0f;

riding::RidingLevel& runningLevel() {
    return riding::require(riding::level());
}
// Sets both results on each call, so the one that does not apply is switched off.
void showRaceResult(bool won) {
    riding::RidingLevel& level = runningLevel();
    level.showRaceWon(won);
    level.showRaceLost(!won);
}
void hideRaceResults() {
    riding::RidingLevel& level = runningLevel();
    level.showRaceWon(false);
    level.showRaceLost(false);
}
// In third-mode levels 6 and 8, beating the opponent is not enough: finishSequence also checks the
// flip count stored under keys::Flips.
bool isFlipRace() {
    return shared::MenuManager::CurrentLevelThirdMode == 6 || shared::MenuManager::CurrentLevelThirdMode == 8;
}
bool isBikeRequirementRace() {
    return shared::MenuManager::CurrentLevelThirdMode == 5 || shared::MenuManager::CurrentLevelThirdMode == 7;
}
// The weakest bike index that counts in race level 5 or 7 (0 when none was recorded).
int requiredBike() {
    // Any level other than 5 falls through to the key for 7, so callers must check
    // isBikeRequirementRace first.
    const IntKey& key =
        shared::MenuManager::CurrentLevelThirdMode == 5 ? keys::BikeForAILevel5 : keys::BikeForAILevel7;
    return Store::getInt(key, key.defaultValue);
}
void writeRequirementNotice() {
    // The stored index counts from zero while the text counts from one: a requirement of 2 reads
    // "Bike 3".
    const std::string text = "You have to select <color=orange>Bike " + std::to_string(requiredBike() + 1) +
                             "</color> in order clear this level";
    runningLevel().writeBikeRequirementNotice(text);
}
// The opponent crossed the line in an earlier physics step; the same step is a dead heat, which
// goes to the player (which rider's trigger the engine reports first would otherwise decide it).
bool opponentFinishedFirst() {
    using Opponent = shared::Motorcycle_Controller_AI;
    // finishedAt is compared only once the opponent is no longer controllable. With the clock at
    // 12.50, a finishedAt of 12.48 means the opponent was first, while 12.50 fails the strict
    // comparison and leaves the win open to the player.
    return !Opponent::isControllable && Opponent::finishedAt < Time::timeAsDouble();
}
void sendLevelCompleteEvent() {
    guarded("level complete event", [] {
        // Both branches send the same event; the static call covers a level that has no checkpoint
        // instance.
        if (Checkpoint* cp = Checkpoint::inst.get())
            cp->LevelCompleteFunnelInitilize();
        else
            Checkpoint::sendLevelCompleteEvent();
    });
}
}  // namespace

// Halts the ride, then picks one outcome and schedules its method by name through invoke. The
// steps are guarded separately, so a missing HUD, sound or wheel does not keep the later ones from
// running.
void BodyTrigger::finishSequence(GameObject& finishObject) {
    riding::RidingLevel* gm = riding::level();
    if (shared::MenuManager::CurrentLevel <= 60) riding::setBoxColliderEnabled(finishObject, false);
    guarded("finish: rain", [] {
        if (riding::levelIsRain()) riding::require(riding::levelSound(CourseSound::Rain)).stop();
    });

    // Motorcycle_Controller::updateProgressBar reads this flag and from then on glides the bar to
    // its end instead of measuring the distance.
    finish = true;
    guarded("finish: stop bike", [&] { stopsss(); });
    guarded("finish: hud", [&] { riding::require(gm).hideHud(); });
    if (gm) gm->stopClock();
    // With this off, the bike's Update skips leaning and engine effects, and its FixedUpdate skips
    // drive, brake and lean torques.
    Motorcycle_Controller::isControllable = false;
    guarded("finish: rear wheel", [] { riding::lockWheel(*Motorcycle_Controller::instance->rearWheel); });

    // Cleared when the opponent was first or the flips are missing. It stays set for a win on too
    // weak a bike, which still gets fireworks and sounds.
    bool celebrate = true;
    guarded("finish: outcome", [&] {
        // The order of the cases matters. The opponent is checked before the flips and the bike,
        // so a rider who did all the flips but came second still loses.
        if (shared::MenuManager::CurrentLevel <= 60) {
            invoke("complete", kOutcomeDelay);
            sendLevelCompleteEvent();
        } else if (opponentFinishedFirst()) {
            invoke(isFlipRace() ? "FailedNew" : "Failed", kOutcomeDelay);
            riding::require(gm).setFinishView(&finishObject.transform().child(1).gameObject());
            gm->showRaceLost(true);
            celebrate = false;
        } else if (isFlipRace()) {
            // The stored count is the one Motorcycle_Controller::showFlipPopUp raises by one per
            // flip in these same levels.
            if (CheckFlipsDone(Store::getInt(keys::Flips, keys::Flips.defaultValue))) {
                riding::require(gm).showRaceWon(true);
                invoke("complete", kOutcomeDelay);
                sendLevelCompleteEvent();
            } else {
                invoke("FailedNew", kOutcomeDelay);
                riding::require(gm).markFinished();
                showFireworksAndCamera(finishObject);
                showRaceResult(false);
                celebrate = false;
            }
        } else if (isBikeRequirementRace()) {
            // An equal index is enough: with a requirement of 2, bike 1 is sent to CallFail and
            // bike 2 to CallClear. A bike that is too weak shows the race as lost even though the
            // player came first.
            const bool bikeTooWeak = shared::MenuManager::CurrentBike < requiredBike();
            invoke(bikeTooWeak ? "CallFail" : "CallClear", kOutcomeDelay);
            showRaceResult(!bikeTooWeak);
        } else {
            riding::require(gm).showRaceWon(true);
            invoke("complete", kOutcomeDelay);
            sendLevelCompleteEvent();
        }
    });
    // The missed-flips case has already shown its fireworks and called markFinished, so leaving
    // here skips only the sounds for it.
    if (!celebrate) return;

    guarded("finish: fireworks", [&] { showFireworksAndCamera(finishObject); });
    guarded("finish: sounds", [] {
        if (AudioSource* s = riding::levelSound(CourseSound::Complete)) s->play();
        if (AudioSource* s = riding::levelSound(CourseSound::FireWork)) s->play();
    });
    if (gm) gm->markFinished();
}

// Relies on the finish object's child order: the first child of child 0 is the fireworks, and
// child 1 is handed over as the finish view. The fireworks are kept in FireWork so that complete
// can switch them off later.
void BodyTrigger::showFireworksAndCamera(GameObject& finishObject) {
    GameObject& fireworks = finishObject.transform().child(0).child(0).gameObject();
    fireworks.setActive(true);
    FireWork = riding::refOf(&fireworks);
    runningLevel().setFinishView(&finishObject.transform().child(1).gameObject());
}

// ---- delayed outcomes ------------------------------------------------------------------------

void BodyTrigger::complete() {
    // finishSequence reaches this method through the string "complete", so renaming it means
    // changing those invoke calls too. Each step is guarded on its own: if FireWork was never set,
    // the level has still been completed.
    guarded("complete: override", [] { Motorcycle_Controller::instance->is_OverrideControls = false; });
    guarded("complete: race results", [] { hideRaceResults(); });
    guarded("complete: level complete", [] { runningLevel().levelComplete(); });
    guarded("complete: fireworks", [&] { FireWork->setActive(false); });
    guarded("complete: icons", [] { runningLevel().RandomGameIcon(); });
}

void BodyTrigger::CallClear() {
    runningLevel().levelComplete();
    hideRaceResults();
}

// Outcome of race 5 or 7 when the player came first on a bike below the requirement. The notice is
// written before the panel that shows it opens.
void BodyTrigger::CallFail() {
    riding::RidingLevel& gm = runningLevel();
    hideRaceResults();
    if (isBikeRequirementRace()) writeRequirementNotice();
    gm.showBikeRequirementPanel();
    gm.RandomGameIcon();
}

void BodyTrigger::Failed() {
    riding::RidingLevel& gm = runningLevel();
    const int race = shared::MenuManager::CurrentLevelThirdMode;
    // A loss counts as the first while the race's key is absent from Store. This method only tests
    // the keys and does not write them, so the branch repeats until one is stored elsewhere. It
    // opens the panel without comparing bikes; later losses get the notice only if the bike is
    // below the requirement, and otherwise the ordinary failure.
    const bool firstLoss = (race == 5 && !Store::hasKey(keys::PurchaseForcefully)) ||
                           (race == 7 && !Store::hasKey(keys::PurchaseForcefullyAgain));
    if (firstLoss) {
        shared::GameManager::fromGameManager = true;
        gm.showBikeRequirementPanel();
    } else if (isBikeRequirementRace() && shared::MenuManager::CurrentBike < requiredBike()) {
        writeRequirementNotice();
        gm.showBikeRequirementPanel();
    } else {
        gm.levelFailed();
    }
    hideRaceResults();
    gm.RandomGameIcon();
}

void BodyTrigger::FailedNew() {
    riding::RidingLevel& gm = runningLevel();
    gm.showFailedPanel("Flips not done");
    hideRaceResults();
    gm.RandomGameIcon();
}

}  // namespace rf
