/*
 * Turns a bike's arrival in a zone into stop or release calls on its controller, changing the
 * riding level's controls and brake alongside where the zone needs it. BikeeeStopOnFinnish alone
 * also answers the opponent and keeps state: its first stop in level 1 queues ResumeControl by the
 * name that describe() registers.
 */
#include "riding/zones/StopZones.h"

#include "platform/core/TypeBuilder.h"
#include "riding/Motorcycle_Controller.h"
#include "riding/RidingLevel.h"
#include "riding/RidingPlatform.h"
#include "riding/zones/ZoneOpponent.h"
#include "state/SharedStatics.h"

namespace rf {

void StopBikeHeree::onPlayer(Motorcycle_Controller& bike) {
    riding::RidingLevel& level = riding::require(riding::level());
    // Hiding the controls lets go of the brake; it is held again after.
    level.HideControls();
    level.isbrakedefine(true);
    bike.StopBikeeeOnBlock();
}

void NormalBiikeeeeValues::onPlayer(Motorcycle_Controller& bike) {
    riding::RidingLevel& level = riding::require(riding::level());
    level.HideControls();
    level.isbrakedefine(false);
    bike.MoveeeBikeeeOnBlock();
    if (shared::MenuManager::CurrentLevel == 34) bike.NormalEverything();
}

void StopBikeOnChineseHurdle::onPlayer(Motorcycle_Controller& bike) {
    bike.StopInChinesesHurdles();
}

void BikeeeStopOnFinnish::describe(TypeBuilder<BikeeeStopOnFinnish>& t) {
    t.field("isOnce", &BikeeeStopOnFinnish::isOnce)
        .method("ResumeControl", &BikeeeStopOnFinnish::ResumeControl);
}

void BikeeeStopOnFinnish::onPlayer(Motorcycle_Controller& bike) {
    bike.StopInFinishLevel33();
    if (shared::MenuManager::CurrentLevel == 1 && !isOnce) {
        // Set before the timer is queued, so a second entry in level 1 stops the bike without
        // queuing another release.
        isOnce = true;
        invoke("ResumeControl", 0.8f);
    }
}

void BikeeeStopOnFinnish::onOpponent(riding::ZoneOpponent& bike) {
    bike.StopInFinishLevel33();
}

void BikeeeStopOnFinnish::ResumeControl() {
    // The controller is looked up when the timer fires, not kept from the entry 0.8 s earlier.
    riding::require(Motorcycle_Controller::instance.get()).NormalEverything();
}

}  // namespace rf
