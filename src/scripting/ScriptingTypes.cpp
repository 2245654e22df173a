#include "scripting/ScriptingTypes.h"

#include "scripting/AnimationTriggers.h"
#include "scripting/BikeEffectTriggers.h"
#include "scripting/CarryTriggers.h"
#include "scripting/ControlTriggers.h"
#include "scripting/ObjectToggles.h"
#include "scripting/SmallBehaviours.h"
#include "scripting/TutorialTriggers.h"
#include "scripting/hazards/HazardTypes.h"

namespace rf {
// The level's trigger behaviours and small content behaviours, by their content names.
void registerScriptingTypes() {
    registerAnimationTriggers();
    registerObjectToggles();
    registerControlTriggers();
    registerTutorialTriggers();
    registerCarryTriggers();
    registerBikeEffectTriggers();
    registerSmallBehaviours();
    registerHazardTypes();
}
}  // namespace rf
