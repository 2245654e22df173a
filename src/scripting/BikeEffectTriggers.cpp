/*
 * Sets per-bike effects when a trigger is entered. One act() serves the four fire types: the tag
 * chooses the bike, and the flag given by the subclass constructor chooses on or off.
 */
#include "scripting/BikeEffectTriggers.h"

#include "ai/Motorcycle_Controller_AI.h"
#include "platform/core/Guarded.h"
#include "platform/core/TypeBuilder.h"
#include "riding/BodyTrigger.h"
#include "riding/Motorcycle_Controller.h"

namespace rf {

void FireZone::act(GameObject&, uint8_t tag) {
    if (tag == kAiBikeTag)
        Motorcycle_Controller_AI::instance->fireObject->setActive(burns_);
    else
        Motorcycle_Controller::instance->fireObject->setActive(burns_);
}

void SetWaitSizeBackTonrml::act(GameObject&, uint8_t) {
    // The rider may already be gone (a crash in the same step): nothing to put back then.
    if (BodyTrigger* rider = BodyTrigger::ins.get())
        guarded(this, "camera framing", [&] { rider->NormilizeWait(); });
}

void registerBikeEffectTriggers() {
    // FireZone itself gets no name, since it has no tags or flag until a subclass supplies them.
    registerType<EnableFireL4>("EnableFireL4");
    registerType<DisableFireL4>("DisableFireL4");
    registerType<EnableFireeeLevel33>("EnableFireeeLevel33");
    registerType<DisableFireLevel33>("DisableFireLevel33");
    registerType<SetWaitSizeBackTonrml>("SetWaitSizeBackTonrml");
}

}  // namespace rf
