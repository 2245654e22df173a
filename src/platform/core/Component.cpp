/*
 * Ties a component to its owner and to the engine that runs it. A change of the enabled flag is
 * reported to the engine, which decides which lifecycle callbacks follow, while delayed calls and
 * routines are handed to the engine's scheduler together with the component they belong to.
 * callMethod is the way in by name: it looks the method up in the registered type, checks the
 * argument, converts it where needed and makes the call.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace rf {

// Rethrowing the exception in flight is how its message is reached. Nothing leaves this function,
// so the coroutine goes on to its final suspend point and the error remains only in failed and
// errorText.
void Routine::promise_type::unhandled_exception() {
    failed = true;
    try {
        throw;
    } catch (const std::exception& e) {
        errorText = e.what();
    } catch (...) {
        errorText = "unknown error";
    }
}

// Throws for a component not yet attached, so transform() throws then too; check hasOwner() first
// where that can happen.
GameObject& Component::gameObject() const {
    if (!owner_) throw NullReferenceError("component is not attached to an object");
    return *owner_;
}

// The flag is stored before the engine is told, because componentEnabledChanged reads it to choose
// between enabling and disabling. Without an owner in an engine only the flag changes, which lets
// copies be prepared while detached.
void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (owner_ && owner_->engine()) owner_->engine()->componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

// The fallback is the compiler's own spelling of the class name, so it suits log lines but not
// lookups.
std::string Component::typeName() const {
    return type_ ? type_->name : typeid(*this).name();
}

std::string Component::describe() const {
    return (owner_ ? owner_->path() : std::string("<detached>")) + "." + typeName();
}

namespace {
// hasOwner() has to come first, since gameObject() throws without an owner. The fallback,
// Engine::current(), throws when no engine is running.
Engine& engineOf(const Component& c) {
    if (c.hasOwner() && c.gameObject().engine()) return *c.gameObject().engine();
    return Engine::current();
}
}  // namespace

void Component::invoke(const std::string& method, float delaySeconds) {
    engineOf(*this).scheduler_.scheduleCall(*this, method, delaySeconds);
}
void Component::cancelInvoke() {
    // A null method name stands for all of this component's calls; the overload below passes a
    // name to narrow it.
    engineOf(*this).scheduler_.cancelCalls(*this, nullptr);
}
void Component::cancelInvoke(const std::string& method) {
    engineOf(*this).scheduler_.cancelCalls(*this, &method);
}
bool Component::isInvoking(const std::string& method) const {
    return engineOf(*this).scheduler_.hasPendingCall(*this, &method);
}
bool Component::isInvoking() const {
    return engineOf(*this).scheduler_.hasPendingCall(*this, nullptr);
}

uint64_t Component::startRoutine(Routine routine) {
    return engineOf(*this).scheduler_.startRoutine(*this, std::move(routine));
}
void Component::stopRoutine(uint64_t id) {
    engineOf(*this).scheduler_.stopRoutine(*this, id);
}
void Component::stopAllRoutines() {
    engineOf(*this).scheduler_.stopRoutines(*this);
}

// A missing method or an unfit argument is logged and gives false, but an exception from the
// method itself passes through to the caller.
bool Component::callMethod(const std::string& name, const MethodArg& arg) {
    const MethodInfo* m = type_ ? type_->method(name) : nullptr;
    if (!m) {
        log::error("no method '" + name + "' on " + describe());
        return false;
    }
    bool fits = false;
    switch (m->arg) {
        case ArgKind::None:
            // Any argument is accepted here, and it is still passed along to the call.
            fits = true;
            break;
        case ArgKind::Text:
            fits = std::holds_alternative<std::string>(arg);
            break;
        case ArgKind::Int:
            fits = std::holds_alternative<int>(arg);
            break;
        case ArgKind::Float:
            fits = std::holds_alternative<float>(arg) || std::holds_alternative<int>(arg);
            break;
        case ArgKind::Bool:
            fits = std::holds_alternative<bool>(arg);
            break;
        case ArgKind::Object:
            fits =
                std::holds_alternative<Ref<GameObject>>(arg) || std::holds_alternative<std::monostate>(arg);
            break;
    }
    if (!fits) {
        log::error("method '" + name + "' on " + describe() + " called with an argument of the wrong type");
        return false;
    }
    // The copy is brought to the alternative the method is declared with: an int 3 becomes 3.0f
    // for a Float method, and no argument becomes an empty object reference for an Object method.
    MethodArg a = arg;
    if (m->arg == ArgKind::Float && std::holds_alternative<int>(arg))
        a = static_cast<float>(std::get<int>(arg));
    if (m->arg == ArgKind::Object && std::holds_alternative<std::monostate>(arg)) a = Ref<GameObject>();
    m->call(*this, a);
    return true;
}

void Component::destroy() {
    engineOf(*this).destroy(*this);
}

}  // namespace rf
