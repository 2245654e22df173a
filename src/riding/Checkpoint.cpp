/*
 * Tracks how far the player has come along a level's gates. Entering a gate stores its position as
 * the respawn point, recolours it and marks each number up to its own, sending one analytics event
 * per number. The respawn point, last gate and crash count are shared statics, and Start reads
 * them to restore the gate a respawned bike starts from. The level start and complete events do
 * not depend on which gate sends them.
 */
#include "riding/Checkpoint.h"

#include "platform/core/TypeBuilder.h"
#include "platform/services/Analytics.h"
#include "riding/RidingLevel.h"
#include "riding/RidingPlatform.h"
#include "state/SharedStatics.h"

namespace rf {

void Checkpoint::describe(TypeBuilder<Checkpoint>& t) {
    // isSecondMode is not registered here; Start sets it from the current level.
    t.field("tagToCheck", &Checkpoint::tagToCheck)
        .field("activatedColor", &Checkpoint::activatedColor)
        .field("objectToChangeColor", &Checkpoint::objectToChangeColor)
        .field("cp", &Checkpoint::cp)
        .method("LevelStartFunnelInitilize", &Checkpoint::LevelStartFunnelInitilize)
        .method("LevelCompleteFunnelInitilize", &Checkpoint::LevelCompleteFunnelInitilize)
        .method("CheckPointColorChanger", &Checkpoint::CheckPointColorChanger);
}

std::string Checkpoint::eventName(int versionCode, int k, bool secondMode) {
    // Version code 12 with k = 3 gives "checkpoint_V12_3", and "checkpoint_V12_3_mode2" in the
    // second mode.
    return "checkpoint_V" + std::to_string(versionCode) + "_" + std::to_string(k) +
           (secondMode ? "_mode2" : "");
}

void Checkpoint::Awake() {
    // Each gate overwrites inst, so it refers to the one that woke last.
    inst = refAs<Checkpoint>();
}

void Checkpoint::Start() {
    // From level 20 on, the gate the bike respawns at comes up green with its collider off, so it
    // is not entered again. Below level 20 it stays live, and the restartPoint test in
    // OnTriggerEnter deals with the repeated touch.
    if (shared::GameManager::isRespawn && shared::MenuManager::CurrentLevel >= 20 && cp >= 1 && cp <= 5 &&
        cp == lastCheckPoint) {
        if (MeshRenderer* r = objectToChangeColor.get()) r->material().color = Color{0, 1, 0, 1};
        if (BoxCollider* box = gameObject().getComponent<BoxCollider>()) box->setEnabled(false);
    }
    isSecondMode = shared::MenuManager::CurrentLevel > 40;
}

void Checkpoint::OnTriggerEnter(Collider& other) {
    if (other.gameObject().tag != tagToCheck) return;
    // The bike respawned at this checkpoint touches it again: that is no new checkpoint, so the
    // crashes counted since it stand (three free respawns, then the rewarded revive offer).
    const bool restartPoint =
        shared::GameManager::isRespawn && shared::GameManager::lastPointPosition == transform().position();
    // Must come after the restartPoint comparison, which would otherwise match at each gate after
    // a respawn.
    shared::GameManager::lastPointPosition = transform().position();
    CheckPointColorChanger();
    const int crashesSince = shared::GameManager::jungleFreeRevive;
    // Gate 3 marks 1, 2 and 3, so a gate the bike missed is still reported. A cp of 0 marks
    // nothing and leaves the crash count alone. markReached zeroes that count, which is why it is
    // saved before the loop: a count of 2 at the restart gate drops to 0 here and is put back to 2
    // below.
    for (int k = 1; k <= cp && k <= 5; ++k) guarded("checkpoint marker", [&] { markReached(k); });
    if (restartPoint) shared::GameManager::jungleFreeRevive = crashesSince;
    if (AudioSource* s = riding::levelSound(CourseSound::Checkpoint)) s->play();
}

void Checkpoint::markReached(int k) {
    riding::require(riding::level()).markCheckpointReached(k);
    shared::GameManager::jungleFreeRevive = 0;
    // The caller counts upwards, so this ends at the gate's own number, or at 5 for a higher one.
    lastCheckPoint = k;
    const int level =
        isSecondMode ? shared::MenuManager::CurrentLevelSecondMode : shared::MenuManager::CurrentLevel;
    Analytics::current().customEvent(eventName(shared::versionCode(), k, isSecondMode),
                                     {{"level_index", level}});
}

void Checkpoint::LevelStartFunnelInitilize() {
    Analytics::current().customEvent("start45", {{"level_index", shared::MenuManager::CurrentLevel}});
}

void Checkpoint::LevelCompleteFunnelInitilize() {
    sendLevelCompleteEvent();
}

void Checkpoint::sendLevelCompleteEvent() {
    Analytics::current().customEvent("complete45", {{"level_index", shared::MenuManager::CurrentLevel}});
}

void Checkpoint::CheckPointColorChanger() {
    if (MeshRenderer* r = objectToChangeColor.get()) r->material().color = activatedColor;
}

}  // namespace rf
