/*
 * Turns content JSON into clips and animator controllers, refusing bad input with
 * std::invalid_argument rather than guessing. Small readers check single values and call fail;
 * within wraps them and adds the place, so the message grows into a path as the exception travels
 * outwards. Named clips are read before the layers that refer to them, and inside a layer the
 * states come before the transitions that name them. Nothing is handed back until the whole input
 * has been accepted.
 */
#include "platform/animation/AnimationJson.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <stdexcept>

namespace rf {
namespace {
using nlohmann::json;

// Being noreturn, it can end functions such as propertyNamed without a return value after it.
[[noreturn]] void fail(const std::string& problem) {
    throw std::invalid_argument(problem);
}

// Runs fn, putting `where` in front of any problem it reports.
template <class Fn>
auto within(const std::string& where, Fn fn) {
    // Nested calls build a path: a negative key time reads, for example, "'run': curves: item 2:
    // keys: item 0: times cannot be negative". Exceptions of other types pass through without a
    // place.
    try {
        return fn();
    } catch (const std::invalid_argument& e) {
        throw std::invalid_argument(where + ": " + e.what());
    }
}

void expectObject(const json& j, std::initializer_list<const char*> allowed) {
    if (!j.is_object()) fail("expected an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        // Refusing unknown keys turns a misspelt optional one, such as "lop" for "loop", into an
        // error instead of a silent default.
        if (std::find_if(allowed.begin(), allowed.end(), [&](const char* a) { return it.key() == a; }) !=
            allowed.end())
            continue;
        std::string known;
        for (const char* a : allowed) known += std::string(known.empty() ? "" : ", ") + a;
        fail("unknown key '" + it.key() + "' (known: " + known + ")");
    }
}

float number(const json& j, const char* what) {
    if (!j.is_number()) fail(std::string("expected a number for ") + what);
    const float v = j.get<float>();
    // Checked after narrowing to float, so a number beyond float's range, such as 1e39, is refused
    // as well.
    if (!std::isfinite(v)) fail(std::string(what) + " must be finite");
    return v;
}

float optionalNumber(const json& j, const char* key, float fallback) {
    // Only an absent key gets the fallback; a null or a text under it is an error.
    return j.contains(key) ? within(key, [&] { return number(j[key], key); }) : fallback;
}

bool optionalBool(const json& j, const char* key, bool fallback) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_boolean()) fail(std::string(key) + ": expected true or false");
    return j[key].get<bool>();
}

std::string text(const json& j, const char* what) {
    if (!j.is_string()) fail(std::string("expected a text for ") + what);
    return j.get<std::string>();
}

Vec3 vec3(const json& j) {
    if (!j.is_array() || j.size() != 3) fail("expected [x, y, z]");
    return {number(j[0], "x"), number(j[1], "y"), number(j[2], "z")};
}

AnimatedProperty propertyNamed(const std::string& s) {
    if (s == "position") return AnimatedProperty::Position;
    if (s == "rotation") return AnimatedProperty::Rotation;
    if (s == "scale") return AnimatedProperty::Scale;
    if (s == "active") return AnimatedProperty::Active;
    fail("unknown property '" + s + "' (known: position, rotation, scale, active)");
}

Interpolation interpolationNamed(const std::string& s) {
    if (s == "linear") return Interpolation::Linear;
    if (s == "step") return Interpolation::Step;
    if (s == "smooth") return Interpolation::Smooth;
    fail("unknown interpolation '" + s + "' (known: linear, step, smooth)");
}

// The property is read before the keys because it decides their form: [0.5, true] for active,
// [0.5, [x, y, z]] for the others. The key list cannot be empty, which parseAnimationClip relies
// on when it takes each curve's last key to work out the length.
AnimationCurve parseCurve(const json& j) {
    expectObject(j, {"path", "property", "interpolation", "keys"});
    AnimationCurve c;
    if (j.contains("path")) c.path = within("path", [&] { return text(j["path"], "path"); });
    if (!j.contains("property")) fail("a curve needs a property");
    c.property = within("property", [&] { return propertyNamed(text(j["property"], "property")); });
    if (j.contains("interpolation"))
        c.interpolation = within(
            "interpolation", [&] { return interpolationNamed(text(j["interpolation"], "interpolation")); });
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
        fail("a curve needs a list of keys");
    within("keys", [&] {
        const json& keys = j["keys"];
        for (size_t i = 0; i < keys.size(); ++i) {
            within("item " + std::to_string(i), [&] {
                const json& k = keys[i];
                if (!k.is_array() || k.size() != 2) fail("expected [time, value]");
                Keyframe key;
                key.time = number(k[0], "time");
                if (key.time < 0) fail("times cannot be negative");
                // Equal times are allowed and make a jump; a step back would break the binary
                // search in AnimationCurve::sample.
                if (!c.keys.empty() && key.time < c.keys.back().time) fail("times must not go backwards");
                if (c.property == AnimatedProperty::Active) {
                    if (!k[1].is_boolean()) fail("expected true or false");
                    key.value = Vec3(k[1].get<bool>() ? 1.0f : 0.0f, 0, 0);
                } else {
                    key.value = vec3(k[1]);
                }
                c.keys.push_back(key);
            });
        }
    });
    return c;
}

// Whole numbers stay int and 2.0 becomes a float; dispatchAnimationEvent later turns such a float
// into an int where the method takes one. A null gives the same empty argument as a missing key.
MethodArg eventArg(const json& j) {
    if (j.is_null()) return {};
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_number_integer()) {
        const auto v = j.get<long long>();
        // 3000000000 is refused here, since an int could not hold it.
        if (v < INT32_MIN || v > INT32_MAX) fail("the number is too large");
        return static_cast<int>(v);
    }
    if (j.is_number()) return number(j, "arg");
    if (j.is_string()) return j.get<std::string>();
    fail("an event argument is a text, a number or true/false");
}

AnimationEvent parseEvent(const json& j) {
    expectObject(j, {"time", "method", "arg"});
    AnimationEvent e;
    if (!j.contains("time") || !j.contains("method")) fail("an event needs a time and a method");
    e.time = within("time", [&] { return number(j["time"], "time"); });
    if (e.time < 0) fail("time: cannot be negative");
    e.method = within("method", [&] { return text(j["method"], "method"); });
    if (e.method.empty()) fail("method: cannot be empty");
    if (j.contains("arg")) e.arg = within("arg", [&] { return eventArg(j["arg"]); });
    return e;
}

// A missing key yields an empty list, while a present one must be an array; the item numbers in
// messages count from 0.
template <class T, class Parse>
std::vector<T> parseList(const json& j, const char* key, Parse parse) {
    std::vector<T> out;
    if (!j.contains(key)) return out;
    within(key, [&] {
        if (!j[key].is_array()) fail("expected a list");
        for (size_t i = 0; i < j[key].size(); ++i)
            out.push_back(within("item " + std::to_string(i), [&] { return parse(j[key][i]); }));
    });
    return out;
}

}  // namespace

AnimationClipRef parseAnimationClip(const json& j, const std::string& name) {
    expectObject(j, {"length", "loop", "curves", "events"});
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->loop = optionalBool(j, "loop", false);
    clip->curves = parseList<AnimationCurve>(j, "curves", parseCurve);
    clip->events = parseList<AnimationEvent>(j, "events", parseEvent);
    // eventsBetween reports events in list order, so they are put in time order here; the stable
    // sort keeps events of the same time as written.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    float last = 0;
    for (const auto& c : clip->curves) last = std::max(last, c.keys.back().time);
    for (const auto& e : clip->events) last = std::max(last, e.time);
    // Without a length the clip ends at its last key or event: keys up to 1.5 and an event at 2
    // give 2. A given length may cut curves short, but an event beyond it is refused below.
    clip->length = optionalNumber(j, "length", last);
    if (clip->length < 0) fail("length: cannot be negative");
    for (const auto& e : clip->events)
        if (e.time > clip->length) fail("events: '" + e.method + "' lies after the end of the clip");
    return clip;
}

std::map<std::string, AnimationClipRef> parseAnimationClips(const json& j) {
    if (!j.is_object()) fail("expected an object of named clips");
    std::map<std::string, AnimationClipRef> out;
    // The JSON key serves as map key, clip name and place in error messages.
    for (auto it = j.begin(); it != j.end(); ++it)
        out[it.key()] =
            within("'" + it.key() + "'", [&] { return parseAnimationClip(it.value(), it.key()); });
    return out;
}

namespace {

// Builds one layer in dependency order: states first, since the default and the transitions are
// stored as indices into layer.states. The controller's parameters must already be filled in,
// because conditions are stored with parameter indices.
AnimatorLayer parseLayer(const json& j, const AnimatorController& controller,
                         const std::map<std::string, AnimationClipRef>& clips, bool allowControllerKeys) {
    // A single-layer controller passes its whole top object, so the controller's own keys have to
    // be accepted there.
    if (allowControllerKeys)
        expectObject(j, {"parameters", "clips", "name", "weight", "default", "states", "transitions"});
    else
        expectObject(j, {"name", "weight", "default", "states", "transitions"});
    AnimatorLayer layer;
    if (j.contains("name")) layer.name = within("name", [&] { return text(j["name"], "name"); });
    layer.weight = optionalNumber(j, "weight", 1.0f);
    if (layer.weight < 0 || layer.weight > 1) fail("weight: must lie in 0..1");
    if (!j.contains("states") || !j["states"].is_object() || j["states"].empty())
        fail("states: a layer needs an object of named states");
    within("states", [&] {
        for (auto it = j["states"].begin(); it != j["states"].end(); ++it) {
            within("'" + it.key() + "'", [&] {
                // A transition's "from" could not tell a state of this name from the any-state
                // marker.
                if (it.key() == "any") fail("'any' is reserved for transitions from any state");
                const json& s = it.value();
                expectObject(s, {"clip", "speed"});
                AnimatorState state;
                state.name = it.key();
                state.speed = optionalNumber(s, "speed", 1.0f);
                if (state.speed < 0) fail("speed: cannot be negative");
                // A state may have no clip, name a shared one, or hold its own inline, which then
                // takes the state's name.
                if (s.contains("clip")) {
                    const json& c = s["clip"];
                    if (c.is_string()) {
                        auto found = clips.find(c.get<std::string>());
                        if (found == clips.end()) fail("clip: no clip named '" + c.get<std::string>() + "'");
                        state.clip = found->second;
                    } else {
                        state.clip = within("clip", [&] { return parseAnimationClip(c, it.key()); });
                    }
                }
                layer.states.push_back(std::move(state));
            });
        }
    });
    auto stateNamed = [&](const std::string& name) {
        for (size_t i = 0; i < layer.states.size(); ++i)
            if (layer.states[i].name == name) return static_cast<int>(i);
        fail("no state named '" + name + "'");
    };
    // With a single state there is no choice to make, so the key may be left out.
    if (j.contains("default")) {
        layer.defaultState = within("default", [&] { return stateNamed(text(j["default"], "default")); });
    } else if (layer.states.size() > 1) {
        fail("default: a layer with several states must name its default state");
    }
    layer.transitions = parseList<AnimatorTransition>(j, "transitions", [&](const json& t) {
        expectObject(t, {"from", "to", "when", "exitTime", "blend", "offset", "toSelf"});
        AnimatorTransition tr;
        if (!t.contains("from") || !t.contains("to")) fail("a transition needs 'from' and 'to'");
        const std::string from = within("from", [&] { return text(t["from"], "from"); });
        tr.from =
            from == "any" ? AnimatorTransition::kAnyState : within("from", [&] { return stateNamed(from); });
        tr.to = within("to", [&] { return stateNamed(text(t["to"], "to")); });
        if (t.contains("when")) {
            within("when", [&] {
                if (!t["when"].is_object()) fail("expected an object of parameter tests");
                for (auto c = t["when"].begin(); c != t["when"].end(); ++c) {
                    // {"jump": true} is stored as the index of jump paired with true, so a name
                    // has to be declared under parameters first.
                    const int p = controller.parameterIndex(c.key());
                    if (p < 0) fail("no parameter named '" + c.key() + "'");
                    if (!c.value().is_boolean()) fail("'" + c.key() + "': expected true or false");
                    tr.conditions.push_back({p, c.value().get<bool>()});
                }
            });
        }
        // Left unset when the key is absent, which keeps "no exit time" apart from an exit time of
        // 0.
        if (t.contains("exitTime")) {
            tr.exitTime = within("exitTime", [&] { return number(t["exitTime"], "exitTime"); });
            if (*tr.exitTime < 0) fail("exitTime: cannot be negative");
        }
        tr.blendSeconds = optionalNumber(t, "blend", 0.0f);
        if (tr.blendSeconds < 0) fail("blend: cannot be negative");
        tr.offset = optionalNumber(t, "offset", 0.0f);
        if (tr.offset < 0 || tr.offset > 1) fail("offset: must lie in 0..1");
        // toSelf defaults to true once a condition tests a trigger; with Bool parameters alone, or
        // no conditions, it defaults to false. An explicit value wins.
        bool usesTrigger = false;
        for (const auto& c : tr.conditions)
            usesTrigger |= controller.parameters[c.parameter].kind == AnimatorParameter::Kind::Trigger;
        tr.toSelf = optionalBool(t, "toSelf", usesTrigger);
        return tr;
    });
    return layer;
}

}  // namespace

// Reads parameters, then clips, then layers, since a layer looks up both. Layers come in one of
// three shapes: a "layers" list, one layer's keys at the top, or none at all.
AnimatorControllerRef parseAnimatorController(const json& j) {
    if (!j.is_object()) fail("expected an animator controller object");
    auto controller = std::make_shared<AnimatorController>();
    if (j.contains("parameters")) {
        within("parameters", [&] {
            if (!j["parameters"].is_object()) fail("expected an object: name -> false, true or \"trigger\"");
            for (auto it = j["parameters"].begin(); it != j["parameters"].end(); ++it) {
                AnimatorParameter p;
                p.name = it.key();
                if (it.value().is_boolean()) {
                    p.kind = AnimatorParameter::Kind::Bool;
                    p.defaultValue = it.value().get<bool>();
                } else if (it.value() == "trigger") {
                    p.kind = AnimatorParameter::Kind::Trigger;
                } else {
                    fail("'" + it.key() + "': expected false, true or \"trigger\"");
                }
                controller->parameters.push_back(p);
            }
        });
    }
    std::map<std::string, AnimationClipRef> clips;
    if (j.contains("clips")) clips = within("clips", [&] { return parseAnimationClips(j["clips"]); });
    if (j.contains("layers")) {
        // With a layers list, keys such as "states" at the top are refused rather than ignored.
        expectObject(j, {"parameters", "clips", "layers"});
        within("layers", [&] {
            if (!j["layers"].is_array() || j["layers"].empty()) fail("expected a list of at least one layer");
            for (size_t i = 0; i < j["layers"].size(); ++i)
                controller->layers.push_back(within("item " + std::to_string(i), [&] {
                    return parseLayer(j["layers"][i], *controller, clips, false);
                }));
        });
    } else if (j.contains("states") || j.contains("default") || j.contains("transitions")) {
        // A controller of one layer may give the layer's keys at the top.
        controller->layers.push_back(parseLayer(j, *controller, clips, true));
    } else {
        // Parameters only: the animator keeps its values and plays nothing.
        expectObject(j, {"parameters", "clips"});
    }
    // Comes last, when parameters and layers are complete.
    controller->link();
    return controller;
}

}  // namespace rf
