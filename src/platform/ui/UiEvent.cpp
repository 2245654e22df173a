/*
 * Reads UI event calls from JSON and carries them out by method name. readUiCalls() accepts null,
 * one call object or an array and checks the form of each call through readCall().
 * UiCall::invoke() looks the method up when the event fires, so a missing object or method is
 * logged then, not while reading.
 */
#include "platform/ui/UiEvent.h"

#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace rf {

void UiCall::invoke(const std::string& where, const MethodArg& value) const {
    GameObject* object = target.get();
    if (!object) {
        log::error("UI event of " + where + " calls '" + method + "' on an object that is gone");
        return;
    }
    // A call without an argument of its own passes on the event's value, such as a slider's new
    // value.
    const MethodArg& a = std::holds_alternative<std::monostate>(arg) ? value : arg;
    // The first live component whose type has the method takes the call; later ones are not asked.
    for (auto& c : object->components()) {
        if (!c || c->isDestroyed() || c->isMarkedForDestruction()) continue;
        if (c->type() && c->type()->method(method)) {
            c->callMethod(method, a);
            return;
        }
    }
    // SetActive belongs to the object itself, so it is tried after the components, and only with a
    // bool argument.
    if (method == "SetActive" && std::holds_alternative<bool>(a)) {
        object->setActive(std::get<bool>(a));
        return;
    }
    log::error("UI event of " + where + ": no component of '" + object->path() + "' has a method '" + method +
               "'");
}

namespace {
UiCall readCall(const nlohmann::json& j, FieldContext& ctx) {
    if (!j.is_object())
        throw std::invalid_argument("expected {\"target\": path, \"method\": name, \"arg\": value}");
    // Unknown keys are rejected so that a misspelt "arg" is reported instead of silently ignored.
    for (auto& [key, _] : j.items())
        if (key != "target" && key != "method" && key != "arg")
            throw std::invalid_argument("unknown key '" + key + "' in an event call");
    if (!j.contains("target") || !j.contains("method") || !j["method"].is_string() ||
        j["method"].get<std::string>().empty())
        throw std::invalid_argument("an event call needs \"target\" and \"method\"");
    UiCall call;
    FieldCodec<Ref<GameObject>>::read(j["target"], call.target, ctx);
    if (!call.target) throw std::invalid_argument("an event call needs a target object");
    call.method = j["method"].get<std::string>();
    if (j.contains("arg")) {
        const auto& a = j["arg"];
        // Integers are tested before numbers in general, since is_number() is true for them too: 3
        // stays an int and 3.5 becomes a float. A null matches no branch and leaves the argument
        // empty, just as a missing "arg" does.
        if (a.is_string())
            call.arg = a.get<std::string>();
        else if (a.is_boolean())
            call.arg = a.get<bool>();
        else if (a.is_number_integer())
            call.arg = a.get<int>();
        else if (a.is_number())
            call.arg = a.get<float>();
        else if (a.is_object() && a.size() == 1 && a.contains("object")) {
            Ref<GameObject> r;
            FieldCodec<Ref<GameObject>>::read(a["object"], r, ctx);
            call.arg = r;
        } else if (!a.is_null()) {
            throw std::invalid_argument("\"arg\" must be a text, a number, true/false or {\"object\": path}");
        }
    }
    return call;
}
}  // namespace

std::vector<UiCall> readUiCalls(const nlohmann::json& j, FieldContext& ctx) {
    std::vector<UiCall> calls;
    if (j.is_null()) return calls;
    if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i) {
            try {
                calls.push_back(readCall(j[i], ctx));
            } catch (const std::invalid_argument& e) {
                // The array index is put in front of the message, so the faulty call can be found:
                // "call 1: unknown key ...".
                throw std::invalid_argument("call " + std::to_string(i) + ": " + e.what());
            }
        }
        return calls;
    }
    calls.push_back(readCall(j, ctx));
    return calls;
}

}  // namespace rf
