/*
 * Collects input as queued records and applies them together at the input step. The feeding
 * methods append a Pending; processInput() finds the frame number, if there is an engine, and
 * reaches beginFrame(), which clears the last frame's edges, pointer events and ended touches,
 * then runs the records through apply() in arrival order. apply() updates the held state and notes
 * down and up edges beside it, merging the pads into one set of edges. Tilt is worked out on
 * demand from keys, stick and sensor.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

namespace rf {

namespace {
// Travel between the two limits leaves the button as it was: 0.45 on the way up is not yet held,
// on the way down it still is.
constexpr float kTriggerPress = 0.5f;
constexpr float kTriggerRelease = 0.4f;

// Needed before queueing because std::clamp would let a NaN through.
float finiteOr0(float v) {
    return std::isfinite(v) ? v : 0.0f;
}
}  // namespace

// The idle instance also serves when an engine runs but has no Input system; all such callers
// share it.
Input& Input::current() {
    if (Engine* e = Engine::currentOrNull())
        if (Input* in = e->system<Input>()) return *in;
    static Input idle;
    return idle;
}

const Touch* Input::touch(int64_t id) const {
    for (const Touch& t : touches_)
        if (t.id == id) return &t;
    return nullptr;
}

bool Input::padButton(PadButton b) const {
    for (auto& [id, pad] : pads_)
        if (pad.held.test(index(b))) return true;
    return false;
}

// Compares magnitudes but returns the signed value: -0.8 on one pad beats 0.5 on another. On a tie
// the lower pad id wins, as the map runs in id order.
float Input::padAxis(PadAxis a) const {
    float best = 0;
    for (auto& [id, pad] : pads_) {
        float v = pad.axes[static_cast<size_t>(a)];
        if (std::abs(v) > std::abs(best)) best = v;
    }
    return best;
}

float Input::tiltX() const {
    auto anyHeld = [this](const std::vector<Key>& keys) {
        return std::any_of(keys.begin(), keys.end(), [this](Key k) { return key(k); });
    };
    static const std::vector<Key> none;
    auto leanKeys = [this](const std::optional<std::vector<Key>>& chosen,
                           const char* control) -> const std::vector<Key>& {
        // An empty list given to setTiltKeys() still counts as chosen, so it switches the keys of
        // that direction off instead of falling back to the bindings.
        if (chosen) return *chosen;
        const ControlBinding* b = bindings_.find(control);
        return b ? b->keys : none;
    };
    bool positive = anyHeld(leanKeys(tiltPositiveKeys_, "leanForward"));
    bool negative = anyHeld(leanKeys(tiltNegativeKeys_, "leanBack"));
    // Both directions held cancel to 0, and that 0 still outranks the stick and the sensor.
    if (positive || negative) return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
    float stick = padAxis(PadAxis::LeftX);
    // Capped below 1 so the division by 1 - dead cannot hit zero.
    float dead = std::clamp(stickDeadZone, 0.0f, 0.99f);
    // Rescales what lies past the dead zone so tilt grows from 0 without a jump: with dead 0.2, a
    // stick at 0.6 gives 0.4 / 0.8 = 0.5.
    if (std::abs(stick) > dead)
        return math::sign(stick) * std::min(1.0f, (std::abs(stick) - dead) / (1.0f - dead));
    if (sensor_) return std::clamp(sensor_->x, -1.0f, 1.0f);
    return 0.0f;
}

Vec3 Input::acceleration() const {
    Vec3 s = sensor_.value_or(Vec3(0, 0, 0));
    return {tiltX(), s.y, s.z};
}

void Input::setTiltKeys(std::vector<Key> positive, std::vector<Key> negative) {
    tiltPositiveKeys_ = std::move(positive);
    tiltNegativeKeys_ = std::move(negative);
}

// --- scripted feeding ----------------------------------------------------------------------

void Input::pressKey(Key k) {
    queue({Pending::KeyDown, static_cast<int>(k)});
}
void Input::releaseKey(Key k) {
    queue({Pending::KeyUp, static_cast<int>(k)});
}
void Input::pressPadButton(PadButton b, int pad) {
    queue({Pending::PadDown, static_cast<int>(b), pad});
}
void Input::releasePadButton(PadButton b, int pad) {
    queue({Pending::PadUp, static_cast<int>(b), pad});
}
void Input::setPadAxis(PadAxis a, float value, int pad) {
    Pending p{Pending::PadAxisSet, static_cast<int>(a), pad};
    p.vector.x = finiteOr0(value);
    queue(p);
}
void Input::connectPad(int pad) {
    queue({Pending::PadConnect, 0, pad});
}
void Input::disconnectPad(int pad) {
    queue({Pending::PadDisconnect, 0, pad});
}
void Input::touchDown(int64_t id, Vec2 pos) {
    queue({Pending::PointerDown, 0, 0, id, pos});
}
// Code 1 marks a real finger; touchDown() queues 0, and apply() turns the code into the touch's
// finger flag.
void Input::fingerDown(int64_t id, Vec2 pos) {
    queue({Pending::PointerDown, 1, 0, id, pos});
}
int Input::fingerCount() const {
    // Includes fingers that lifted this frame, since ended touches stay listed until the next
    // beginFrame().
    return static_cast<int>(
        std::count_if(touches_.begin(), touches_.end(), [](const Touch& t) { return t.finger; }));
}
void Input::touchMove(int64_t id, Vec2 pos) {
    queue({Pending::PointerMove, 0, 0, id, pos});
}
void Input::touchUp(int64_t id, Vec2 pos) {
    queue({Pending::PointerUp, 0, 0, id, pos});
}
void Input::setTilt(float x) {
    Pending p{Pending::Sensor};
    p.vector = {finiteOr0(x), 0, 0};
    queue(p);
}
void Input::clearTilt() {
    queue({Pending::SensorClear});
}
void Input::setWindowSize(Vec2 pixels) {
    queue({Pending::WindowResize, 0, 0, 0, pixels});
}
void Input::releaseEverything() {
    queue({Pending::ReleaseAll});
}

// --- the frame -----------------------------------------------------------------------------

void Input::processInput() {
    // The engine given at construction wins over the running one. With neither there is no frame
    // number, so each call starts a new input frame.
    Engine* e = engine_ ? engine_ : Engine::currentOrNull();
    if (e)
        beginFrameFor(e->time().frameCount);
    else
        beginFrame();
}

void Input::beginFrameFor(uint64_t frame) {
    // A second step in the same frame would wipe the down and up edges before later readers saw
    // them. The optional keeps frame 0 from looking already done.
    if (lastFrame_ && *lastFrame_ == frame) return;
    lastFrame_ = frame;
    beginFrame();
}

void Input::beginFrame() {
    keysDown_.reset();
    keysUp_.reset();
    padDown_.reset();
    padUp_.reset();
    pointerEvents_.clear();
    // Ended touches have been visible for one full frame by now. They go before the queue is
    // applied, so touches ending in this step survive until the next.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == Touch::Phase::Ended; });
    for (Touch& t : touches_) {
        t.phase = Touch::Phase::Stationary;
        t.deltaPosition = {0, 0};
    }
    // Handlers of one event may queue more (a script releasing what it pressed): those wait.
    std::vector<Pending> now;
    now.swap(pending_);
    for (const Pending& p : now) apply(p);
    mouseDelta_ = mousePosition_ - mouseAtFrameStart_;
    mouseAtFrameStart_ = mousePosition_;
}

void Input::setPadButton(int padId, PadButton b, bool held) {
    auto it = pads_.find(padId);
    if (it == pads_.end()) {
        // A release from an unknown pad is dropped, while a press registers the pad.
        if (!held) return;
        it = pads_.emplace(padId, Pad{}).first;
    }
    // Edges compare the state over all pads, not this one: if two pads hold A and one lets go, no
    // up edge appears until the other releases it too.
    bool before = padButton(b);
    it->second.held.set(index(b), held);
    bool after = padButton(b);
    if (!before && after) padDown_.set(index(b));
    if (before && !after) padUp_.set(index(b));
}

void Input::pointerDown(int64_t id, Vec2 pos, bool finger) {
    // A second down without an up first ends the old touch, so the event list shows Up before the
    // new Down.
    if (touch(id)) pointerUp(id, pos, false);
    // A touch that lifted this frame and comes down again in the same frame replaces it.
    std::erase_if(touches_, [id](const Touch& t) { return t.id == id; });
    touches_.push_back({id, pos, Touch::Phase::Began, {0, 0}, finger});
    pointerEvents_.push_back({PointerEvent::Kind::Down, id, pos});
    if (id == kMousePointerId) {
        // Shifts the reference point by the jump so it does not count as movement: a press that
        // takes the mouse from (10,10) to (100,50) adds nothing, and a following move to (105,50)
        // yields a delta of (5,0).
        mouseAtFrameStart_ += pos - mousePosition_;
        mousePosition_ = pos;
    }
}

void Input::pointerMove(int64_t id, Vec2 pos) {
    for (Touch& t : touches_)
        if (t.id == id && t.phase != Touch::Phase::Ended) {
            // Adds up, as several moves may arrive in one step.
            t.deltaPosition += pos - t.position;
            t.position = pos;
            // A touch that goes down and moves in the same step stays Began, so readers do not
            // miss its start.
            if (t.phase != Touch::Phase::Began) t.phase = Touch::Phase::Moved;
            pointerEvents_.push_back({PointerEvent::Kind::Move, id, pos});
        }
    // Outside the loop because the mouse also moves with no button held, when it has no touch
    // entry.
    if (id == kMousePointerId) mousePosition_ = pos;
}

void Input::pointerUp(int64_t id, Vec2 pos, bool cancel) {
    for (Touch& t : touches_)
        if (t.id == id && t.phase != Touch::Phase::Ended) {
            t.deltaPosition += pos - t.position;
            t.position = pos;
            t.phase = Touch::Phase::Ended;
            pointerEvents_.push_back({cancel ? PointerEvent::Kind::Cancel : PointerEvent::Kind::Up, id, pos});
        }
}

void Input::apply(const Pending& p) {
    switch (p.kind) {
        case Pending::KeyDown:
        case Pending::KeyUp: {
            // Codes index fixed-size sets and arrays, so each kind checks its range before use.
            if (p.code < 0 || static_cast<size_t>(p.code) >= kKeyCount) return;
            size_t i = static_cast<size_t>(p.code);
            bool down = p.kind == Pending::KeyDown;
            if (keys_.test(i) == down) return;  // repeats and stray releases
            // A press and release in the same step set both edge bits, although key() already
            // reads false.
            keys_.set(i, down);
            (down ? keysDown_ : keysUp_).set(i);
            return;
        }
        case Pending::PadDown:
        case Pending::PadUp:
            if (p.code < 0 || static_cast<size_t>(p.code) >= kPadButtonCount) return;
            setPadButton(p.pad, static_cast<PadButton>(p.code), p.kind == Pending::PadDown);
            return;
        case Pending::PadAxisSet: {
            if (p.code < 0 || static_cast<size_t>(p.code) >= kPadAxisCount) return;
            // Creates the pad if it is new, so an axis report alone registers it.
            Pad& pad = pads_[p.pad];
            PadAxis axis = static_cast<PadAxis>(p.code);
            bool trigger = axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger;
            float v = trigger ? std::clamp(p.vector.x, 0.0f, 1.0f) : std::clamp(p.vector.x, -1.0f, 1.0f);
            pad.axes[p.code] = v;
            // Held past half travel, let go below 0.4: a hand resting near the edge does not
            // flicker the button.
            auto follow = [&](PadButton b, float travel) {
                bool held = pad.held.test(index(b));
                if (!held && travel > kTriggerPress) setPadButton(p.pad, b, true);
                if (held && travel < kTriggerRelease) setPadButton(p.pad, b, false);
            };
            if (trigger) {
                follow(axis == PadAxis::LeftTrigger ? PadButton::LeftTrigger : PadButton::RightTrigger, v);
            } else if (axis == PadAxis::LeftX) {
                // One axis drives two opposite buttons. At v = -0.7 left sees 0.7 and is pressed,
                // while right sees -0.7 and is let go if it was held.
                follow(PadButton::LeftStickLeft, -v);
                follow(PadButton::LeftStickRight, v);
            } else if (axis == PadAxis::LeftY) {  // pad y runs down
                follow(PadButton::LeftStickUp, -v);
                follow(PadButton::LeftStickDown, v);
            }
            return;
        }
        case Pending::PadConnect:
            pads_.try_emplace(p.pad);
            return;
        case Pending::PadDisconnect: {
            auto it = pads_.find(p.pad);
            if (it == pads_.end()) return;
            // Releases go through setPadButton() while the pad still exists; erasing it first
            // would lose the up edges.
            for (size_t b = 0; b < kPadButtonCount; ++b)
                if (it->second.held.test(b)) setPadButton(p.pad, static_cast<PadButton>(b), false);
            pads_.erase(p.pad);
            return;
        }
        case Pending::PointerDown:
            pointerDown(p.id, p.position, p.code == 1);
            return;
        case Pending::PointerMove:
            pointerMove(p.id, p.position);
            return;
        case Pending::PointerUp:
            pointerUp(p.id, p.position, false);
            return;
        case Pending::Sensor:
            sensor_ = p.vector;
            return;
        case Pending::SensorClear:
            sensor_.reset();
            return;
        case Pending::WindowResize:
            // The version rises only on a real change to a finite, positive size, so comparing
            // versions is enough to detect a resize.
            if (p.position.x > 0 && p.position.y > 0 && std::isfinite(p.position.x) &&
                std::isfinite(p.position.y) && p.position != windowSize_) {
                windowSize_ = p.position;
                ++windowSizeVersion_;
            }
            return;
        case Pending::ReleaseAll: {
            for (size_t i = 0; i < kKeyCount; ++i)
                if (keys_.test(i)) {
                    keys_.reset(i);
                    keysUp_.set(i);
                }
            for (auto& [id, pad] : pads_)
                for (size_t b = 0; b < kPadButtonCount; ++b)
                    if (pad.held.test(b)) setPadButton(id, static_cast<PadButton>(b), false);
            std::vector<Touch> held = touches_;
            // Sends Cancel instead of Up; touches that had already ended are passed over by the
            // phase check in pointerUp().
            for (const Touch& t : held) pointerUp(t.id, t.position, true);
            return;
        }
    }
}

}  // namespace rf
