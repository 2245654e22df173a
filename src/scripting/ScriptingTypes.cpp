#include "scripting/ScriptingTypes.h"

#include "scripting/TutorialTriggers.h"

namespace rf {
// The level-scripting behaviours register here as they are written.
void registerScriptingTypes() {
    registerTutorialTriggers();
}
}  // namespace rf
