/*
 * Moves a bike's root object under a carrier and off it again, with the matching changes to
 * controls, brake and motion. MakeChild boards, UnChild undoes both the hold and the parenting,
 * and OnHeree undoes only the hold. The last two share letGo(), so a change there affects both
 * ways of getting off.
 */
#include "scripting/CarryTriggers.h"

#include "ai/Motorcycle_Controller_AI.h"
#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Rigidbody.h"
#include "riding/Motorcycle_Controller.h"
#include "riding/zones/SceneToggles.h"
#include "scripting/LevelConditions.h"

namespace rf {

namespace {

// The bike's root: the object above its body.
Transform& rootOf(const Ref<Rigidbody>& body) {
    // The root is moved, not the body, so everything under the root goes along with the carrier.
    Transform* root = body->transform().parent();
    if (!root) throw NullReferenceError("the bike's body has no root object");
    return *root;
}

void letGo(GameManager& gm) {
    gm.ShowControls();
    gm.isbrakedefine(false);
    Motorcycle_Controller::instance->MoveeeBikeeeOnBlock();
}

}  // namespace

void MakeChild::begin() {
    if (!makeChildOf) log::warn("'makeChildOf' object is empty, assign it in ispector ");
}

void MakeChild::act(GameObject&, uint8_t tag) {
    if (tag == kAiBikeTag) {
        // Outside a race an opponent's entry has no effect, and it never reaches the player's code
        // below.
        if (LevelManager::inst->isAiLevel)
            rootOf(Motorcycle_Controller_AI::instance->body).setParent(&makeChildOf->transform());
        return;
    }
    GameManager& gm = level();
    Motorcycle_Controller& bike = *Motorcycle_Controller::instance;
    if (scripting::liftKeepsControls()) {
        rootOf(bike.body).setParent(&makeChildOf->transform());
        gm.isbrakedefine(true);
        return;
    }
    // Level 1 keeps its controls on screen, though the bike is still braked and stopped.
    if (!scripting::playingLevel(1)) gm.HideControls();
    // Comes after HideControls() for the same reason as in StopBikeHeree: hiding the controls lets
    // go of the brake.
    gm.isbrakedefine(true);
    bike.StopBikeeeOnBlock();
    rootOf(bike.body).setParent(&makeChildOf->transform());
    boardedOnLevel1_ = scripting::playingLevel(1);
}

void MakeChild::describe(TypeBuilder<MakeChild>& t) {
    t.field("makeChildOf", &MakeChild::makeChildOf);
}

void UnChild::act(GameObject&, uint8_t) {
    letGo(level());
    rootOf(Motorcycle_Controller::instance->body).setParent(nullptr);
}

void OnHeree::act(GameObject&, uint8_t) {
    letGo(level());
    if (!scripting::playingLevel(31)) return;
    const auto& models = Level31StableBikeInHeli::ins->objectToOn;
    // Both indices may name the same model, which is then just switched off twice. An index
    // outside the list, negative ones included, makes at() throw.
    for (int index : {shared::MenuManager::CurrentBike, shared::MenuManager::bikeindex})
        models.at(static_cast<size_t>(index))->setActive(false);
}

void registerCarryTriggers() {
    registerType<MakeChild>("MakeChild");
    registerType<UnChild>("UnChild");
    registerType<OnHeree>("OnHeree");
}

}  // namespace rf
