// The rider reaching the finish: stopping the bike and the outcome of each mode (level complete,
// race won or lost, flip target missed, race won on a bike below the requirement).
#include "level/GameManager.h"
#include "menu/MenuManager.h"
#include "platform/core/Engine.h"
#include "riding/BodyTrigger.h"
#include "riding/Checkpoint.h"
#include "riding/Motorcycle_Controller.h"
#include "riding/RidingLevel.h"
#include "riding/RidingPlatform.h"
#include "riding/stubs/Motorcycle_Controller_AI.h"
#include "state/Keys.h"

namespace rf {

namespace {
constexpr float kOutcomeDelay = 4.0f;

void setShown(const Ref<GameObject>& o, bool shown) {
    if (GameObject* g = o.get()) g->setActive(shown);
}
void showRaceResult(bool won) {
    GameManager& gm = *GameManager::instance;
    setShown(gm.Race_Won, won);
    setShown(gm.Race_Lost, !won);
}
void hideRaceResults() {
    GameManager& gm = *GameManager::instance;
    setShown(gm.Race_Won, false);
    setShown(gm.Race_Lost, false);
}
bool isFlipRace() { return MenuManager::CurrentLevelThirdMode == 6 || MenuManager::CurrentLevelThirdMode == 8; }
bool isBikeRequirementRace() {
    return MenuManager::CurrentLevelThirdMode == 5 || MenuManager::CurrentLevelThirdMode == 7;
}
// The weakest bike index that counts in race level 5 or 7 (0 when none was recorded).
int requiredBike() {
    const IntKey& key = MenuManager::CurrentLevelThirdMode == 5 ? keys::BikeForAILevel5 : keys::BikeForAILevel7;
    return Store::getInt(key, key.defaultValue);
}
void writeRequirementNotice() {
    GameManager& gm = *GameManager::instance;
    const std::string text = "You have to select <color=orange>Bike " + std::to_string(requiredBike() + 1) +
                             "</color> in order clear this level";
    riding::setLabelText(gm.forcefullyFailedPanel->transform().child(0).gameObject(), text);
}
void sendLevelCompleteEvent() {
    guarded("level complete event", [] {
        if (Checkpoint* cp = Checkpoint::inst.get())
            cp->LevelCompleteFunnelInitilize();
        else
            Checkpoint::sendLevelCompleteEvent();
    });
}
}  // namespace

void BodyTrigger::finishSequence(GameObject& finishObject) {
    GameManager* gm = GameManager::instance.get();
    if (MenuManager::CurrentLevel <= 60) riding::setBoxColliderEnabled(finishObject, false);
    guarded("finish: rain", [] {
        if (riding::levelIsRain()) riding::levelSound(&LevelManager::RainSound)->stop();
    });

    finish = true;
    guarded("finish: stop bike", [&] { stopsss(); });
    guarded("finish: hud", [&] { gm->HUDPanel->setActive(false); });
    if (gm) gm->isCompleted = true;
    Motorcycle_Controller::isControllable = false;
    guarded("finish: rear wheel", [] { riding::lockWheel(*Motorcycle_Controller::instance->rearWheel); });

    bool celebrate = true;
    guarded("finish: outcome", [&] {
        if (MenuManager::CurrentLevel <= 60) {
            invoke("complete", kOutcomeDelay);
            sendLevelCompleteEvent();
        } else if (!Motorcycle_Controller_AI::isControllable) {
            invoke(isFlipRace() ? "FailedNew" : "Failed", kOutcomeDelay);
            gm->completeCamPos = riding::refOf(&finishObject.transform().child(1).gameObject());
            setShown(gm->Race_Lost, true);
            celebrate = false;
        } else if (isFlipRace()) {
            if (CheckFlipsDone(Store::getInt(keys::Flips, keys::Flips.defaultValue))) {
                setShown(gm->Race_Won, true);
                invoke("complete", kOutcomeDelay);
                sendLevelCompleteEvent();
            } else {
                invoke("FailedNew", kOutcomeDelay);
                gm->isFinished = true;
                showFireworksAndCamera(finishObject);
                showRaceResult(false);
                celebrate = false;
            }
        } else if (isBikeRequirementRace()) {
            const bool bikeTooWeak = MenuManager::CurrentBike < requiredBike();
            invoke(bikeTooWeak ? "CallFail" : "CallClear", kOutcomeDelay);
            showRaceResult(!bikeTooWeak);
        } else {
            setShown(gm->Race_Won, true);
            invoke("complete", kOutcomeDelay);
            sendLevelCompleteEvent();
        }
    });
    if (!celebrate) return;

    guarded("finish: fireworks", [&] { showFireworksAndCamera(finishObject); });
    guarded("finish: sounds", [] {
        if (AudioSource* s = riding::levelSound(&LevelManager::CompleteSound)) s->play();
        if (AudioSource* s = riding::levelSound(&LevelManager::FireWorkSound)) s->play();
    });
    if (gm) gm->isFinished = true;
}

void BodyTrigger::showFireworksAndCamera(GameObject& finishObject) {
    GameObject& fireworks = finishObject.transform().child(0).child(0).gameObject();
    fireworks.setActive(true);
    FireWork = riding::refOf(&fireworks);
    GameManager::instance->completeCamPos = riding::refOf(&finishObject.transform().child(1).gameObject());
}

// ---- delayed outcomes ------------------------------------------------------------------------

void BodyTrigger::complete() {
    guarded("complete: override", [] { Motorcycle_Controller::instance->is_OverrideControls = false; });
    guarded("complete: race results", [] { hideRaceResults(); });
    guarded("complete: level complete", [] { GameManager::instance->levelComplete(); });
    guarded("complete: fireworks", [&] { FireWork->setActive(false); });
    guarded("complete: icons", [] { GameManager::instance->RandomGameIcon(); });
}

void BodyTrigger::CallClear() {
    GameManager::instance->levelComplete();
    hideRaceResults();
}

void BodyTrigger::CallFail() {
    GameManager& gm = *GameManager::instance;
    hideRaceResults();
    if (isBikeRequirementRace()) writeRequirementNotice();
    gm.forcefullyFailedPanel->setActive(true);
    gm.RandomGameIcon();
}

void BodyTrigger::Failed() {
    GameManager& gm = *GameManager::instance;
    const int race = MenuManager::CurrentLevelThirdMode;
    const bool firstLoss = (race == 5 && !Store::hasKey(keys::PurchaseForcefully)) ||
                           (race == 7 && !Store::hasKey(keys::PurchaseForcefullyAgain));
    if (firstLoss) {
        GameManager::fromGameManager = true;
        gm.forcefullyFailedPanel->setActive(true);
    } else if (isBikeRequirementRace() && MenuManager::CurrentBike < requiredBike()) {
        writeRequirementNotice();
        gm.forcefullyFailedPanel->setActive(true);
    } else {
        gm.levelFailed();
    }
    hideRaceResults();
    gm.RandomGameIcon();
}

void BodyTrigger::FailedNew() {
    GameManager& gm = *GameManager::instance;
    gm.failedInfoText->text = "Flips not done";
    gm.LevelFailedPanel->setActive(true);
    hideRaceResults();
    gm.RandomGameIcon();
}

}  // namespace rf
