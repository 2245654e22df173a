#include "scripting/ScriptingTypes.h"

namespace rf {
// The level-scripting behaviours register here as they are written.
void registerScriptingTypes() {}
}  // namespace rf
