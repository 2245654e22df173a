/*
 * Registers the ground's dust colour under the name "color".
 */
#include "riding/GroundDust.h"

#include "platform/core/TypeBuilder.h"

namespace rf {

void GroundDust::describe(TypeBuilder<GroundDust>& t) {
    t.field("color", &GroundDust::color);
}

}  // namespace rf
