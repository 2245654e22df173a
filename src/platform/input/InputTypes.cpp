/*
 * Makes KeyBinding creatable from content under its type name.
 */
#include "platform/input/InputTypes.h"

#include "platform/core/TypeBuilder.h"
#include "platform/input/KeyBinding.h"

namespace rf {
void registerInputTypes() {
    registerType<KeyBinding>("KeyBinding");
}
}  // namespace rf
