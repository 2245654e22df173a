/*
 * Runs a controller's state machines and writes the blended result to the owner's objects. Each
 * update moves the clocks of the layers, lets at most one transition per layer fire, mixes the
 * sampled clips slot by slot, and then delivers the clip events collected on the way. The runtime
 * data (parameter values, layers, pose slots) belongs to the controller in prepared_ and is
 * rebuilt on demand by prepare(). Calls that change it run prepare() first; const queries compare
 * prepared_ with controller_ and answer from the definition, or as if idle, when the two differ.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimationEvents.h"
#include "platform/animation/AnimationJson.h"
#include "platform/audio/InstanceList.h"
#include "platform/core/Log.h"

namespace rf {

// AnimationSystem finds the animators to step through this list, so the entry has to go when the
// object does.
Animator::Animator() {
    InstanceList<Animator>::add(this);
}
Animator::~Animator() {
    InstanceList<Animator>::remove(this);
}

// speed goes through setSpeed(), so unusable values from content end up as 0 too. A null
// controller is accepted and leaves the animator idle, because update() then returns at once.
void Animator::describe(TypeBuilder<Animator>& t) {
    t.fieldWith("controller", &Animator::controller_, "animator controller",
                [](const nlohmann::json& j, AnimatorControllerRef& v, FieldContext&) {
                    v = j.is_null() ? nullptr : parseAnimatorController(j);
                })
        .property("speed", &Animator::speed, &Animator::setSpeed)
        .field("keepStateOnDisable", &Animator::keepStateOnDisable)
        .method("setTrigger", &Animator::setTrigger)
        .method("resetTrigger", &Animator::resetTrigger);
}

// Only swaps the reference. The next prepare() sees the difference and drops parameter values,
// layer weights, playback and queued events; setting the same controller again keeps them all.
void Animator::setController(AnimatorControllerRef controller) {
    controller_ = std::move(controller);
}

void Animator::prepare() {
    if (prepared_ == controller_) return;
    prepared_ = controller_;
    values_.clear();
    layers_.clear();
    binder_ = PoseBinder();
    fired_.clear();
    restart_ = false;
    if (!controller_) return;
    // Only bools take their default value; triggers start unset whatever defaultValue says.
    for (const auto& p : controller_->parameters)
        values_.push_back(p.kind == AnimatorParameter::Kind::Bool && p.defaultValue);
    for (const auto& l : controller_->layers) {
        LayerRuntime rt;
        rt.weight = l.weight;
        layers_.push_back(rt);
    }
    // Slots are requested in the order of bindings, because the curveSlots made by link() index
    // that list and writePose() uses them unchanged as indexes into pose_.
    for (const auto& [path, property] : controller_->bindings) binder_.slotFor(path, property);
    pose_.assign(binder_.size(), PropertyValue{});
}

// Name and kind must both match, so a trigger cannot be changed through setBool(). The kind is
// part of the warning key, so one wrong name can warn once as a bool and once as a trigger.
int Animator::parameterFor(const std::string& name, AnimatorParameter::Kind kind) const {
    const int index = controller_ ? controller_->parameterIndex(name) : -1;
    if (index >= 0 && controller_->parameters[index].kind == kind) return index;
    const char* what = kind == AnimatorParameter::Kind::Bool ? "bool" : "trigger";
    if (warned_.insert(std::string(what) + ":" + name).second)
        log::warn("animator " + (hasOwner() ? describe() : std::string("(detached)")) + " has no " + what +
                  " parameter '" + name + "'");
    return -1;
}

void Animator::setBool(const std::string& name, bool value) {
    prepare();
    if (int p = parameterFor(name, AnimatorParameter::Kind::Bool); p >= 0) values_[p] = value;
}

bool Animator::getBool(const std::string& name) const {
    const int p = parameterFor(name, AnimatorParameter::Kind::Bool);
    if (p < 0) return false;
    // Until prepare() has run for this controller, values_ may be empty or belong to another one,
    // so indexing it with p would be wrong.
    return prepared_ == controller_ ? values_[p] != 0 : controller_->parameters[p].defaultValue;
}

void Animator::setTrigger(const std::string& name) {
    prepare();
    if (int p = parameterFor(name, AnimatorParameter::Kind::Trigger); p >= 0) values_[p] = 1;
}

void Animator::resetTrigger(const std::string& name) {
    prepare();
    if (int p = parameterFor(name, AnimatorParameter::Kind::Trigger); p >= 0) values_[p] = 0;
}

bool Animator::isTriggerSet(const std::string& name) const {
    const int p = parameterFor(name, AnimatorParameter::Kind::Trigger);
    return p >= 0 && prepared_ == controller_ && values_[p] != 0;
}

int Animator::layerCount() const {
    return controller_ ? static_cast<int>(controller_->layers.size()) : 0;
}

void Animator::setLayerWeight(int index, float weight) {
    prepare();
    if (index < 0 || index >= static_cast<int>(layers_.size())) {
        if (warned_.insert("layer:" + std::to_string(index)).second)
            log::warn("animator " + (hasOwner() ? describe() : std::string("(detached)")) + " has no layer " +
                      std::to_string(index));
        return;
    }
    // NaN keeps the old weight, as clamp would pass it through. Layer 0 stores its weight as well,
    // but playback treats that layer as full weight regardless.
    if (!std::isnan(weight)) layers_[index].weight = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::getLayerWeight(int index) const {
    if (index < 0 || index >= layerCount()) return 0.0f;
    return prepared_ == controller_ ? layers_[index].weight : controller_->layers[index].weight;
}

void Animator::setSpeed(float speed) {
    // Negative, NaN and infinite speeds all become 0. Updates still run then: the clocks stand
    // still, but conditions are tested and the pose is written.
    speed_ = speed > 0.0f && std::isfinite(speed) ? speed : 0.0f;
}

std::string Animator::currentStateName(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const AnimatorLayer& def = controller_->layers[layer];
    // A layer that has not started reports its default state, the one its first update would
    // enter.
    int state = def.defaultState;
    if (prepared_ == controller_ && layers_[layer].current.state >= 0) state = layers_[layer].current.state;
    return def.states[state].name;
}

bool Animator::isInState(const std::string& state, int layer) const {
    return layer >= 0 && layer < layerCount() && currentStateName(layer) == state;
}

// The unit for normalised times, never zero, so callers can divide by it. With a 2 s clip, a
// normalised 0.25 is 0.5 s.
float Animator::clipLength(int layerIndex, int state) const {
    const AnimatorState& s = controller_->layers[layerIndex].states[state];
    // A state without a clip (or of a single pose) counts as one second long.
    return s.clip && s.clip->length > 0.0f ? s.clip->length : 1.0f;
}

float Animator::normalizedTime(int layer) const {
    if (layer < 0 || layer >= layerCount() || prepared_ != controller_) return 0.0f;
    const Playback& p = layers_[layer].current;
    return p.state < 0 ? 0.0f : p.time / clipLength(layer, p.state);
}

bool Animator::isInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && prepared_ == controller_ && layers_[layer].blending;
}

// Jumps without a cross-fade and drops one in progress. stateIndex() also rejects a bad layer
// number, which is what keeps layers_[layer] in range below.
bool Animator::play(const std::string& state, int layer, float normalizedTime) {
    prepare();
    const int s = controller_ ? controller_->stateIndex(layer, state) : -1;
    if (s < 0) {
        if (warned_.insert("state:" + state).second)
            log::warn("animator " + (hasOwner() ? describe() : std::string("(detached)")) +
                      " has no state '" + state + "' in layer " + std::to_string(layer));
        return false;
    }
    if (!std::isfinite(normalizedTime) || normalizedTime < 0.0f) normalizedTime = 0.0f;
    layers_[layer].blending = false;
    enter(layer, s, normalizedTime * clipLength(layer, s));
    return true;
}

// Points the layer at a state and queues the events at the entry time itself; advance() later asks
// only about the span it moves over. A layer above the first with zero weight stays silent.
// Nothing is called from here: the queue waits for dispatchEvents().
void Animator::enter(int layerIndex, int state, float time) {
    LayerRuntime& l = layers_[layerIndex];
    l.current = {state, time};
    const AnimatorState& s = controller_->layers[layerIndex].states[state];
    if (s.clip && (layerIndex == 0 || l.weight > 0.0f)) {
        std::vector<const AnimationEvent*> at;
        s.clip->eventsBetween(time, time, true, at);
        for (const AnimationEvent* e : at) fired_.push_back({e, s.clip});
    }
}

// Moves one clock by dt times the state's own speed. Zero, negative and NaN steps leave it alone,
// so states do not play backwards.
void Animator::advance(int layerIndex, Playback& p, float dt, bool fireEvents) {
    const AnimatorState& s = controller_->layers[layerIndex].states[p.state];
    const float step = dt * s.speed;
    if (!(step > 0.0f)) return;
    const float from = p.time;
    p.time += step;
    // The clock has already moved, so exit times work without a clip: its length counts as 1 s,
    // and at speed 1 an exitTime of 2 is reached after 2 s.
    if (!s.clip) return;
    if (fireEvents) {
        std::vector<const AnimationEvent*> passed;
        s.clip->eventsBetween(from, p.time, false, passed);
        for (const AnimationEvent* e : passed) fired_.push_back({e, s.clip});
    }
    // Keeps a long-running loop's clock small enough for float precision.
    if (s.clip->loop && s.clip->length > 0.0f && p.time > 3600.0f) p.time = std::fmod(p.time, s.clip->length);
}

// Fires the first transition in list order whose source, exit time and conditions all hold.
// prevNormalized is the normalised time before this step, needed to see a loop cross its exit
// point. update() does not call this during a cross-fade, so a trigger set meanwhile stays set
// until the fade ends.
bool Animator::tryTransition(int layerIndex, float prevNormalized) {
    const AnimatorLayer& def = controller_->layers[layerIndex];
    LayerRuntime& l = layers_[layerIndex];
    const int current = l.current.state;
    const AnimatorState& state = def.states[current];
    const bool looping = state.clip && state.clip->loop;
    const float now = l.current.time / clipLength(layerIndex, current);
    for (const AnimatorTransition& t : def.transitions) {
        if (t.from != AnimatorTransition::kAnyState && t.from != current) continue;
        if (t.from == AnimatorTransition::kAnyState && t.to == current && !t.toSelf) continue;
        if (t.exitTime) {
            const float e = *t.exitTime;
            // In a loop with exitTime 0.75, a step from 1.7 to 1.8 turns floor(0.95) = 0 into
            // floor(1.05) = 1, so the point was passed; from 1.8 to 1.9 both give 1 and it was
            // not. The other cases are a plain comparison, which can still hold on later frames.
            const bool reached =
                looping && e < 1.0f ? std::floor(now - e) > std::floor(prevNormalized - e) : now >= e;
            if (!reached) continue;
        }
        bool holds = true;
        for (const TransitionCondition& c : t.conditions)
            holds = holds && (values_[c.parameter] != 0) == c.expected;
        if (!holds) continue;
        // Triggers are cleared only once the whole transition is certain; clearing them while
        // testing would lose one when a later condition fails. Layers share values_, so a trigger
        // used here is already unset when the layers after this one are tried in the same update.
        for (const TransitionCondition& c : t.conditions)
            if (controller_->parameters[c.parameter].kind == AnimatorParameter::Kind::Trigger)
                values_[c.parameter] = 0;
        if (t.blendSeconds > 0.0f) {
            // Copied with its clock before enter() overwrites current, so the outgoing state keeps
            // playing while it fades.
            l.previous = l.current;
            l.blending = true;
            l.blendElapsed = 0.0f;
            l.blendSeconds = t.blendSeconds;
        } else {
            l.blending = false;
        }
        enter(layerIndex, t.to, t.offset * clipLength(layerIndex, t.to));
        return true;
    }
    return false;
}

// The order matters: all layers move first, then the pose is written, then events go out. Handlers
// may call back into this animator, and by then no loop over layers_ is running.
void Animator::update(float dt) {
    if (!controller_ || !hasOwner()) return;
    prepare();
    // Resetting the state to -1 makes the loop below enter the default state again. Weights and
    // parameter values are left as they are.
    if (restart_) {
        for (LayerRuntime& l : layers_) {
            l.current = {};
            l.blending = false;
        }
        restart_ = false;
    }
    binder_.bind(gameObject());
    const float step = std::isfinite(dt) && dt > 0.0f ? dt * speed_ : 0.0f;
    for (int li = 0; li < static_cast<int>(layers_.size()); ++li) {
        LayerRuntime& l = layers_[li];
        const bool fire = li == 0 || l.weight > 0.0f;
        float prevNormalized;
        if (l.current.state < 0) {
            // The first step starts the default state and plays this frame's share of it.
            enter(li, controller_->layers[li].defaultState, 0.0f);
            // For a looping state with exitTime 0, floor of this value is -1 while floor of the
            // new time is at least 0, so the exit point counts as passed in the first frame.
            prevNormalized = -1e-6f;  // entering counts as reaching time 0
            advance(li, l.current, step, fire);
        } else {
            prevNormalized = l.current.time / clipLength(li, l.current.state);
            advance(li, l.current, step, fire);
            if (l.blending) {
                advance(li, l.previous, step, fire);
                l.blendElapsed += step;
                if (l.blendElapsed >= l.blendSeconds) l.blending = false;
            }
        }
        // A fade that ended just above already allows a new transition in this step. The state it
        // enters stays at its start offset until the next update.
        if (!l.blending) tryTransition(li, prevNormalized);
    }
    writePose();
    dispatchEvents();
}

// Builds the pose from the bottom up: rest values first, then each layer with weight mixes in the
// slots its clips drive. All slots are written, so a property that no playing state drives any
// more returns to its rest value.
void Animator::writePose() {
    const size_t n = binder_.size();
    if (n == 0) return;
    for (size_t s = 0; s < n; ++s) pose_[s] = binder_.rest(static_cast<int>(s));
    auto& cur = scratchCurrent_;
    auto& prev = scratchPrevious_;
    auto& inCur = scratchInCurrent_;
    auto& inPrev = scratchInPrevious_;
    cur.resize(n);
    prev.resize(n);
    inCur.resize(n);
    inPrev.resize(n);
    for (int li = 0; li < static_cast<int>(layers_.size()); ++li) {
        const LayerRuntime& l = layers_[li];
        const float w = li == 0 ? 1.0f : l.weight;
        if (!(w > 0.0f) || l.current.state < 0) continue;
        const AnimatorLayer& def = controller_->layers[li];
        auto sample = [&](const Playback& p, std::vector<PropertyValue>& out, std::vector<char>& mask) {
            // The scratch buffers still hold samples of earlier layers and frames; only slots
            // whose mask is 1 may be read.
            std::fill(mask.begin(), mask.end(), 0);
            const AnimatorState& s = def.states[p.state];
            if (!s.clip) return;
            const float local = s.clip->localTime(p.time);
            for (size_t c = 0; c < s.clip->curves.size(); ++c) {
                const int slot = s.curveSlots[c];
                out[slot] = toPropertyValue(s.clip->curves[c].property, s.clip->curves[c].sample(local));
                mask[slot] = 1;
            }
        };
        sample(l.current, cur, inCur);
        // Share of the incoming state: 0.1 s into a 0.4 s fade gives 0.25, and without a fade it
        // is 1.
        const float progress =
            l.blending && l.blendSeconds > 0.0f ? std::min(l.blendElapsed / l.blendSeconds, 1.0f) : 1.0f;
        if (l.blending)
            sample(l.previous, prev, inPrev);
        else
            std::fill(inPrev.begin(), inPrev.end(), 0);
        for (size_t s = 0; s < n; ++s) {
            if (!inCur[s] && !inPrev[s]) continue;
            const AnimatedProperty property = binder_.property(static_cast<int>(s));
            // A slot driven by only one of the two states fades from or to the value of the layers
            // below. The layer weight is applied after that, on the already cross-faded value.
            const PropertyValue& below = pose_[s];
            const PropertyValue& a = inPrev[s] ? prev[s] : below;
            const PropertyValue& b = inCur[s] ? cur[s] : below;
            const PropertyValue layerValue = progress < 1.0f ? blendValues(property, a, b, progress) : b;
            pose_[s] = blendValues(property, below, layerValue, w);
        }
    }
    // Transforms first; switching objects on and off runs their callbacks, which may do anything.
    for (size_t s = 0; s < n; ++s)
        if (binder_.property(static_cast<int>(s)) != AnimatedProperty::Active)
            binder_.write(static_cast<int>(s), pose_[s]);
    // Each of these writes can disable or destroy this animator, hence the check before every one;
    // the remaining switches are then dropped.
    for (size_t s = 0; s < n; ++s) {
        if (binder_.property(static_cast<int>(s)) != AnimatedProperty::Active) continue;
        if (isDestroyed() || !isActiveAndEnabled()) return;
        binder_.write(static_cast<int>(s), pose_[s]);
    }
}

// The queue is moved to a local first, so a handler that calls play() can queue new events without
// disturbing this loop; those wait for the next update. When the animator is disabled or destroyed
// on the way, the rest of the batch is discarded.
void Animator::dispatchEvents() {
    std::vector<Fired> events;
    events.swap(fired_);
    for (const Fired& f : events) {
        if (isDestroyed() || !isActiveAndEnabled()) return;
        if (!dispatchAnimationEvent(gameObject(), *f.event) &&
            warned_.insert("event:" + f.event->method).second)
            log::warn("animation event '" + f.event->method + "' of " + describe() +
                      " reaches no component with that method");
    }
}

void Animator::OnDisable() {
    if (!keepStateOnDisable) restart_ = true;
}

}  // namespace rf
