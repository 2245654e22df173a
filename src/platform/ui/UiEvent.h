#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Guarded.h"

namespace rf {

// A call that content binds to a UI event: a method by name on the first component of `target`
// that has it, with one fixed argument (or none). As a fallback, "SetActive" with a boolean
// argument switches the target object itself on or off.
struct UiCall {
    Ref<GameObject> target;
    std::string method;
    MethodArg arg;
    // For value events: pass the event's value when `arg` is empty.
    void invoke(const std::string& where, const MethodArg& value = {}) const;
};

// An event of a UI element: content calls first, then code listeners, in the order added.
// An error inside one call is logged and the next call runs.
template <class... Args>
class UiEventOf {
  public:
    using Listener = std::function<void(Args...)>;

    std::vector<UiCall> calls;

    int addListener(Listener fn) {
        listeners_.push_back({++lastId_, std::move(fn)});
        return lastId_;
    }
    void removeListener(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    void removeAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    // `where` names the element in log lines.
    void invoke(const std::string& where, Args... args) const;

  private:
    std::vector<std::pair<int, Listener>> listeners_;
    int lastId_ = 0;
};

using UiEvent = UiEventOf<>;
using UiValueEvent = UiEventOf<float>;

template <class... Args>
void UiEventOf<Args...>::invoke(const std::string& where, Args... args) const {
    MethodArg value;
    if constexpr (sizeof...(Args) == 1) value = MethodArg(static_cast<float>(args)...);
    auto callsCopy = calls;  // a handler may rebind the event
    const std::string what = "UI event of " + where;
    for (const UiCall& c : callsCopy) guarded(what, [&] { c.invoke(where, value); });
    auto listenersCopy = listeners_;
    for (auto& [id, fn] : listenersCopy)
        if (fn) guarded(what, [&] { fn(args...); });
}

// Content form: one call or a list of calls,
//   {"target": "/Canvas/GameManager", "method": "Buttonsargs", "arg": "Pause"}
// "arg" may be a text, a number, true/false, or {"object": "path"}; leave it out for none.
template <class... Args>
struct FieldCodec<UiEventOf<Args...>> {
    static constexpr const char* kind = "event";
    static void read(const nlohmann::json& j, UiEventOf<Args...>& v, FieldContext& ctx);
    static void copy(const UiEventOf<Args...>& s, UiEventOf<Args...>& d, const ObjectRemap& remap) {
        d.calls = s.calls;
        for (size_t i = 0; i < s.calls.size(); ++i) {
            FieldCodec<Ref<GameObject>>::copy(s.calls[i].target, d.calls[i].target, remap);
            if (auto* r = std::get_if<Ref<GameObject>>(&s.calls[i].arg)) {
                Ref<GameObject> mapped;
                FieldCodec<Ref<GameObject>>::copy(*r, mapped, remap);
                d.calls[i].arg = mapped;
            }
        }
    }
};

std::vector<UiCall> readUiCalls(const nlohmann::json& j, FieldContext& ctx);

template <class... Args>
void FieldCodec<UiEventOf<Args...>>::read(const nlohmann::json& j, UiEventOf<Args...>& v, FieldContext& ctx) {
    v.calls = readUiCalls(j, ctx);
}

}  // namespace rf
