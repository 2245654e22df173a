// Resets of the stand-ins' statics (dropped together with the stand-ins).
#include "riding/stubs/AnimationSpeedUp.h"
#include "riding/stubs/EnableSeeSaw.h"
#include "riding/stubs/Motorcycle_Controller_AI.h"
#include "state/Statics.h"

namespace rf {
namespace {
void resetRidingStandIns() {
    AnimationSpeedUp::resetStatics();
    Motorcycle_Controller_AI::resetStatics();
    EnableSeeSaw::resetStatics();
}
}  // namespace
RF_REGISTER_STATICS_RESET(RidingStandIns, &resetRidingStandIns)
}  // namespace rf
