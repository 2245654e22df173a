/*
 * Looks the event's method up by name in the type of each live component and calls it through
 * guarded, fitting the argument to the kind the method registered.
 */
#include "platform/animation/AnimationEvents.h"

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"

namespace rf {
namespace {
// Content writes 2 or 2.0 alike; give the method the kind of number it takes.
MethodArg fitArgument(const MethodArg& arg, ArgKind kind) {
    if (kind == ArgKind::Int && std::holds_alternative<float>(arg)) {
        const float f = std::get<float>(arg);
        // 2.0 becomes 2, but 2.5 stays a float; the bound keeps the cast within int range.
        if (std::isfinite(f) && std::floor(f) == f && std::fabs(f) < 2.1e9f) return static_cast<int>(f);
    }
    if (kind == ArgKind::None) return {};
    return arg;
}
}  // namespace

bool dispatchAnimationEvent(GameObject& object, const AnimationEvent& event) {
    bool found = false;
    // A copy of the list, so a method that adds or removes components cannot upset the loop or
    // free one still to be visited.
    const std::vector<std::shared_ptr<Component>> components = object.components();
    for (const auto& c : components) {
        if (c->isDestroyed() || !c->type()) continue;
        const MethodInfo* method = c->type()->method(event.method);
        if (!method) continue;
        found = true;
        const MethodArg arg = fitArgument(event.arg, method->arg);
        guarded(c.get(), "animation event", [&] { c->callMethod(event.method, arg); });
    }
    return found;
}

}  // namespace rf
