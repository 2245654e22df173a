/*
 * Common crash steps that work on a given bike or on the current level. Joints and bodies that are
 * already gone are skipped, so the first two steps can run again on a partly wrecked rig.
 */
#include "riding/Wreck.h"

#include "riding/Motorcycle_Controller.h"
#include "riding/RidingLevel.h"
#include "riding/RidingPlatform.h"
#include "state/SharedStatics.h"

namespace rf::riding {

void destroyRiderJoints(Motorcycle_Controller& bike) {
    for (HingeJoint* j :
         {bike.leftHand.get(), bike.rightHand.get(), bike.leftFoot.get(), bike.rightFoot.get()})
        if (j) j->destroy();
    if (ConfigurableJoint* j = bike.hips.get()) j->destroy();
}

void releaseRigConstraints(Motorcycle_Controller& bike) {
    for (Rigidbody* rb : {bike.body.get(), bike.frontFork.get(), bike.frontWheel.get(), bike.rearFork.get(),
                          bike.rearWheel.get()})
        if (rb) rb->setConstraints(RigidbodyConstraints::None);
}

// Level 10 and level 20 take the delayed route, while 11, 19 and 0 are evaluated at once.
bool crashReportIsDelayed(int currentLevel) {
    return currentLevel > 19 || (currentLevel >= 1 && currentLevel <= 10);
}

void reportCrash() {
    // Needs a running level, since the result is handed to it and not kept here.
    RidingLevel& gm = require(level());
    if (crashReportIsDelayed(shared::MenuManager::CurrentLevel))
        gm.WaitForSeondsssFail();
    else
        gm.CheckLevelFail();
}

}  // namespace rf::riding
