/*
 * Adds the demo scene's behaviour types to the type registry.
 */
#include "game/demo/DemoTypes.h"

#include "game/demo/DemoController.h"
#include "game/demo/QuitOnBack.h"
#include "game/demo/SliderKeys.h"
#include "platform/core/TypeBuilder.h"

namespace rf {

void registerDemoTypes() {
    // DemoController is registered first and stands for all three, so a repeat call stops here.
    if (TypeRegistry::global().find("DemoController")) return;
    registerType<DemoController>("DemoController");
    registerType<SliderKeys>("SliderKeys");
    registerType<QuitOnBack>("QuitOnBack");
}

}  // namespace rf
