#include "scripting/ScriptingTypes.h"

#include "scripting/TutorialTriggers.h"
#include "scripting/hazards/HazardTypes.h"

namespace rf {
// The level-scripting behaviours register here as they are written.
void registerScriptingTypes() {
    registerTutorialTriggers();
    registerHazardTypes();
}
}  // namespace rf
