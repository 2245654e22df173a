// Placeholder bodies for the GameManager operations whose real code lives with other parts of the
// game (tutorials, ambience, race opponent, crash photo, and the classes of the race coordinator
// and the tutorial triggers). The real ones replace these.
#include "level/GameManager.h"

namespace rf {

void GameManager::OnApplicationFocus(bool focused) {}
void GameManager::jump() {}
void GameManager::EnaableControlLevel11() {}
void GameManager::DisableControlLevel11() {}
void GameManager::levelComplete() {}
void GameManager::rateUsComplete() {}
void GameManager::complete_panel_coins_scenerio() {}
void GameManager::Completedelay() {}
void GameManager::CallCompleteAd() {}
void GameManager::Cameraget() {}
void GameManager::PlayS() {}
void GameManager::Stars3AnimationAndTime() {}
void GameManager::Stars2AnimationAndTime() {}
void GameManager::Stars1Animation() {}
void GameManager::CashDoublerPaanaal() {}
void GameManager::RateUsFunction() {}
void GameManager::YesEmailFunction() {}
void GameManager::RateUsLaterFunction() {}
void GameManager::EquipBike() {}
void GameManager::EquipLater() {}
void GameManager::CloseCongratzzPanel() {}
void GameManager::CloseCongratzzMultiplayer() {}
void GameManager::AnimateCoins() {}
void GameManager::AnimateCoins1() {}
void GameManager::AnimateCoins2() {}
void GameManager::Load_Complete() {}
void GameManager::MissOutCashDoubler() {}
void GameManager::InvokeRewAdChecker() {}
void GameManager::CheckLevelFail() {}
void GameManager::WaitForSeondsssFail() {}
void GameManager::CheckLevelForJungleFail() {}
void GameManager::Faileddelay() {}
void GameManager::levelFailed() {}
void GameManager::TimeCrash() {}
void GameManager::cancel() {}
void GameManager::CancelRewardedAdsss() {}
void GameManager::OnReviveClicked() {}
void GameManager::ShowFailAd() {}
void GameManager::FailLargeBanner() {}
void GameManager::NoVideoAvailable() {}
void GameManager::NoVideoAvailbeHide() {}
void GameManager::SkipPaanaal() {}
void GameManager::RandomGameIcon() {}
void GameManager::GameLinks(const std::string& link) {}
void GameManager::ReturnedFromFocused() {}
void GameManager::tutorialFunction(bool isTutorial) {}
void GameManager::EnableTutoraialObjects() {}
void GameManager::DisableTutoraialObjects() {}
void GameManager::DisableTutoraialObjects_Level_1() {}
void GameManager::EnableBrakeTutorialControls() {}
void GameManager::DisableBrakeTutorialControls() {}
void GameManager::GameManagerTutorialEnable() {}
void GameManager::HeadlightOn() {}
void GameManager::WaterDripping() {}
void GameManager::PlayLightning() {}
void GameManager::LightningOff() {}
void GameManager::PlaySound() {}
void GameManager::ResetOtherSounds() {}
void GameManager::SoundsOff() {}
void GameManager::SoundsOn() {}
void GameManager::RainOnOff() {}
void GameManager::InstantiateAiBike() {}
int GameManager::GetRandomValue(int i) { return 0; }
void GameManager::isThrottledefineForAI(bool forward) {}
void GameManager::FailSnap() {}
void GameManager::ShowSnap() {}
void GameManager::HideSnappp() {}
void GameManager::SavePhoto(const std::shared_ptr<const Image>& image) {}
std::string GameManager::ScreenShotName(int width, int height) { return {}; }
void GameManager::shareText() {}
void GameManager::Privacy() {}
void GameManager::FBPage() {}
void GameManager::applySky() {}
void GameManager::revive() {}
void GameManager::reviveWithCoins() {}
void GameManager::requestRewardedVideo() {}
void GameManager::closeSnap(float delay, bool save) {}
void GameManager::recordProgress() {}
void GameManager::panelFollowUp() {}
void GameManager::bikeOneGift() {}
void GameManager::showCompletePanelAfterGift(bool equip) {}
void GameManager::completionDecision(bool direct) {}
void GameManager::completeBannerCalls() {}
void GameManager::scheduleCompletedelay() {}
void GameManager::showReviveOffer(bool spendBoth) {}
void GameManager::setRaceStartFlag(bool on) {}
bool GameManager::raceStartFlag() const { return false; }
void GameManager::setThrottleTrainingDone(bool done) {}
bool GameManager::throttleTrainingDone() const { return false; }
void GameManager::setInThrottleTrainingStretch(bool inside) {}
bool GameManager::inThrottleTrainingStretch() const { return false; }
void GameManager::clearInAirTutorial() {}
bool GameManager::brakeTrainingRunning() const { return false; }
void GameManager::setTrainingOverlaySecondState() {}
void GameManager::setGo321ControlHiding(bool enabled) {}
void GameManager::evaluateThrottleTraining(bool forward) {}
void GameManager::evaluateBrakeTraining(bool brake) {}

}  // namespace rf
