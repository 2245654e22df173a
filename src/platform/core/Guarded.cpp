#include "platform/core/Guarded.h"

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace rf::guard_detail {

namespace {
thread_local const Scope* innermost = nullptr;
}

Scope::Scope(const Component* o, std::string_view w) : owner(o), what(w), outer(innermost) {
    innermost = this;
}
Scope::~Scope() {
    innermost = outer;
}

// "in Level/Bike.player.OnTriggerEnter: level failed: <error>" when a game group fails inside a
// callback; "in Level/Bike.player.Update: <error>" for the callback itself.
void report(const Scope& scope, const char* error) {
    const Scope* withOwner = &scope;
    while (withOwner && !withOwner->owner) withOwner = withOwner->outer;
    std::string line = "in ";
    if (withOwner) {
        line += withOwner->owner->describe();
        line += '.';
        line += withOwner->what;
        if (withOwner != &scope) {
            line += ": ";
            line += scope.what;
        }
    } else {
        line += scope.what;
    }
    line += ": ";
    line += error;
    log::error(line);
}

}  // namespace rf::guard_detail
