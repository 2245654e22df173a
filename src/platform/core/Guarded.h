#pragma once
#include <exception>
#include <string_view>
#include <utility>

namespace rf {

class Component;

namespace guard_detail {
// The innermost guarded call on this thread; errors in a nested call without an owner of its own
// are reported under the owner of an enclosing one.
struct Scope {
    Scope(const Component* owner, std::string_view what);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    const Component* owner;
    std::string_view what;
    const Scope* outer;
};
void report(const Scope& scope, const char* error);
}  // namespace guard_detail

// Runs fn; an error escaping it is logged with the object path and type of `owner` (or, without
// one, of the component whose callback is running) and `what` was being done, and play goes on.
// Every engine callback runs through here, and game code wraps groups of calls that must not stop
// the rest of a handler. Returns false when fn failed.
template <class Fn>
bool guarded(const Component* owner, std::string_view what, Fn&& fn) {
    guard_detail::Scope scope(owner, what);
    try {
        std::forward<Fn>(fn)();
        return true;
    } catch (const std::exception& e) {
        guard_detail::report(scope, e.what());
    } catch (...) {
        guard_detail::report(scope, "unknown error");
    }
    return false;
}

template <class Fn>
bool guarded(std::string_view what, Fn&& fn) {
    return guarded(nullptr, what, std::forward<Fn>(fn));
}

}  // namespace rf
