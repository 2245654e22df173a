#include "riding/Checkpoint.h"

#include "level/GameManager.h"
#include "level/LevelNumbers.h"
#include "menu/MenuManager.h"
#include "platform/core/TypeBuilder.h"
#include "platform/services/Analytics.h"
#include "riding/RidingLevel.h"
#include "riding/RidingPlatform.h"
#include "state/Statics.h"

namespace rf {

Ref<Checkpoint> Checkpoint::inst;
int Checkpoint::lastCheckPoint = 0;

void Checkpoint::resetStatics() {
    inst.reset();
    lastCheckPoint = 0;
}
RF_REGISTER_STATICS_RESET(Checkpoint, &Checkpoint::resetStatics)

void Checkpoint::describe(TypeBuilder<Checkpoint>& t) {
    t.field("tagToCheck", &Checkpoint::tagToCheck)
        .field("activatedColor", &Checkpoint::activatedColor)
        .field("objectToChangeColor", &Checkpoint::objectToChangeColor)
        .field("cp", &Checkpoint::cp)
        .method("LevelStartFunnelInitilize", &Checkpoint::LevelStartFunnelInitilize)
        .method("LevelCompleteFunnelInitilize", &Checkpoint::LevelCompleteFunnelInitilize)
        .method("CheckPointColorChanger", &Checkpoint::CheckPointColorChanger);
}

std::string Checkpoint::eventName(int versionCode, int k, bool secondMode) {
    return "checkpoint_V" + std::to_string(versionCode) + "_" + std::to_string(k) + (secondMode ? "_mode2" : "");
}

void Checkpoint::Awake() { inst = refAs<Checkpoint>(); }

void Checkpoint::Start() {
    if (GameManager::isRespawn && MenuManager::CurrentLevel >= 20 && cp >= 1 && cp <= 5 && cp == lastCheckPoint) {
        if (MeshRenderer* r = objectToChangeColor.get()) r->material().color = Color{0, 1, 0, 1};
        if (BoxCollider* box = gameObject().getComponent<BoxCollider>()) box->setEnabled(false);
    }
    isSecondMode = MenuManager::CurrentLevel > 40;
}

void Checkpoint::OnTriggerEnter(Collider& other) {
    if (other.gameObject().tag != tagToCheck) return;
    GameManager::lastPointPosition = transform().position();
    CheckPointColorChanger();
    for (int k = 1; k <= cp && k <= 5; ++k) guarded("checkpoint marker", [&] { markReached(k); });
    if (AudioSource* s = riding::levelSound(&LevelManager::chechkpointsound)) s->play();
}

void Checkpoint::markReached(int k) {
    GameManager& gm = *GameManager::instance;
    Ref<Slider>* markers[5] = {&gm.checkpoint1, &gm.checkpoint2, &gm.checkpoint3, &gm.checkpoint4, &gm.checkpoint5};
    GameObject& marker = (*markers[k - 1])->gameObject();
    UiImage& icon = riding::require(marker.transform().child(2).child(0).gameObject().getComponent<UiImage>());
    icon.color = Color{0, 1, 0, 1};
    GameManager::jungleFreeRevive = 0;
    lastCheckPoint = k;
    const int level = isSecondMode ? MenuManager::CurrentLevelSecondMode : MenuManager::CurrentLevel;
    Analytics::current().customEvent(eventName(level::versionCode(), k, isSecondMode), {{"level_index", level}});
}

void Checkpoint::LevelStartFunnelInitilize() {
    Analytics::current().customEvent("start45", {{"level_index", MenuManager::CurrentLevel}});
}

void Checkpoint::LevelCompleteFunnelInitilize() { sendLevelCompleteEvent(); }

void Checkpoint::sendLevelCompleteEvent() {
    Analytics::current().customEvent("complete45", {{"level_index", MenuManager::CurrentLevel}});
}

void Checkpoint::CheckPointColorChanger() {
    if (MeshRenderer* r = objectToChangeColor.get()) r->material().color = activatedColor;
}

}  // namespace rf
