/*
 * Runs the game frame by frame and owns the life of its objects. Objects enter through adopt,
 * which registers their components in one flat list and wakes them; the frame passes walk that
 * list by index, so a destroyed component leaves a null slot until compactComponents closes the
 * gaps. Start calls, destructions and ordinary scene loads are queued and carried out at fixed
 * points of frame, which keeps objects in place while callbacks run. Systems are stepped between
 * the passes, and the scheduler runs delayed calls and routines after Update.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace rf {

namespace {
// The engine that current() returns. A new engine puts itself here and remembers the one before,
// so engines can be nested.
Engine* currentEngine = nullptr;
// Clock comparisons allow for the rounding of summed frame times.
constexpr double kClockTolerance = 1e-7;

const char* const kBuiltInTags[] = {"Untagged",   "Respawn", "Finish",        "EditorOnly",
                                    "MainCamera", "Player",  "GameController"};
}  // namespace

// ---------------------------------------------------------------------------------------------
// construction

Engine::Engine() : scheduler_(time_, [this](Object& o) { destroy(o); }), previous_(currentEngine) {
    // previous_ was filled from currentEngine in the initializer list, before this line overwrites
    // it.
    currentEngine = this;
    for (const char* t : kBuiltInTags) tags_.insert(t);
}

Engine::~Engine() {
    // Objects first (their OnDisable/OnDestroy may still reach the systems), then the systems.
    auto roots = roots_;
    // The loop runs over a copy because destroyNow takes each root out of roots_. Persistent
    // objects go as well here, unlike on a scene change.
    for (auto& r : roots) destroyNow(*r);
    roots_.clear();
    scheduler_.clear();
    systems_.clear();
    // Another engine may have become current since; then it is left in place.
    if (currentEngine == this) currentEngine = previous_;
}

Engine& Engine::current() {
    if (!currentEngine) throw std::logic_error("no engine is running");
    return *currentEngine;
}
Engine* Engine::currentOrNull() {
    return currentEngine;
}

void Engine::addSystem(std::shared_ptr<EngineSystem> system) {
    systems_.push_back(std::move(system));
}

// ---------------------------------------------------------------------------------------------
// the frame

void Engine::frame(double realElapsed) {
    // A negative elapsed time counts as none, so the real-time clock does not run backwards.
    if (realElapsed < 0) realElapsed = 0;
    TimeState& t = time_;
    ++t.frameCount;
    const double scale = t.timeScale;  // read once: a change applies from the next frame
    // Only game time is capped. After a long stall the real-time clock takes the whole stall,
    // while gameClock moves by at most kMaxFrameTime times the scale, which also limits how many
    // fixed steps follow.
    const double capped = std::min(realElapsed, TimeState::kMaxFrameTime);
    const double scaled = capped * scale;
    t.unscaledDeltaTime = static_cast<float>(realElapsed);
    t.realtimeSinceStartup += realElapsed;
    t.gameClock += scaled;
    t.frameDelta = static_cast<float>(scaled);
    t.deltaTime = t.frameDelta;
    t.time = t.gameClock;
    if (!t.smoothStarted) {
        t.smoothDeltaTime = t.deltaTime;
        t.smoothStarted = true;
    } else {
        // Moves a fifth of the way to the new value each frame: from 0.010 with a frame of 0.020
        // it becomes 0.012. The first frame sets the value directly, so it does not have to climb
        // from zero.
        t.smoothDeltaTime += 0.2f * (t.deltaTime - t.smoothDeltaTime);
    }

    // Starts are drained before each kind of pass, since the passes skip components that have not
    // started. One that is enabled during Update thus starts in time for this frame's LateUpdate.
    drainStarts();

    // Runs as many steps as fit into the game clock, possibly none. With a step of 0.02, say, and
    // the clock moving from 0 to 0.05, steps run at 0.02 and 0.04, and the remaining 0.01 counts
    // towards the next frame.
    while (t.fixedTime + TimeState::kFixedStep <= t.gameClock + kClockTolerance) {
        t.fixedTime += TimeState::kFixedStep;
        t.inFixedStep = true;
        // During a step, time and deltaTime show the fixed clock, so code called from FixedUpdate
        // or a system's fixedStep reads the step's values; the frame's own are put back
        // afterwards.
        t.deltaTime = static_cast<float>(TimeState::kFixedStep);
        t.time = t.fixedTime;
        forEachUpdatable(Component::kFixedUpdate,
                         [](Component& c) { guarded(&c, "FixedUpdate", [&] { c.FixedUpdate(); }); });
        for (auto& s : systems_) s->fixedStep(TimeState::kFixedStep);
        t.inFixedStep = false;
        t.deltaTime = t.frameDelta;
        t.time = t.gameClock;
    }

    for (auto& s : systems_) s->processInput();
    drainStarts();
    forEachUpdatable(Component::kUpdate, [](Component& c) { guarded(&c, "Update", [&] { c.Update(); }); });
    scheduler_.runDue();
    for (auto& s : systems_) s->animate(t.frameDelta);
    drainStarts();
    forEachUpdatable(Component::kLateUpdate,
                     [](Component& c) { guarded(&c, "LateUpdate", [&] { c.LateUpdate(); }); });
    for (auto& s : systems_) s->afterLateUpdate();
    // From here on no pass is walking the component list. Queued objects go first, then a new
    // scene may replace the old, then the list is compacted, so rendering sees the final state of
    // the frame.
    processDestructions();
    completeSceneLoads();
    compactComponents();
    for (auto& s : systems_) s->render();
}

template <class Fn>
void Engine::forEachUpdatable(uint8_t step, Fn fn) {
    // Components added during the pass are not visited: they have not started yet. Those whose
    // type leaves the step as it is (most colliders, renderers, bodies) are not called for it.
    const size_t n = components_.size();
    // Indexing rather than iterating matters, because callbacks may add components and make the
    // vector reallocate. A component only marked for destruction is still called; it stops once it
    // is really destroyed.
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (!c || !(c->steps_ & step) || !c->started_ || !c->enabled_ || c->isDestroyed()) continue;
        if (!c->owner_->activeInHierarchy()) continue;
        fn(*c);
    }
}

// ---------------------------------------------------------------------------------------------
// lifecycle

void Engine::callAwake(Component& c) {
    // The flag is set before the call, so Awake runs at most once even if it leads back here.
    if (c.awoken_) return;
    c.awoken_ = true;
    guarded(&c, "Awake", [&] { c.Awake(); });
}

// Does nothing unless the component is enabled on an active object and has no OnEnable
// outstanding. That flag pairs each OnDisable with an earlier OnEnable, so callers may call both
// freely.
void Engine::callOnEnable(Component& c) {
    if (c.onEnableCalled_ || !c.enabled_ || c.isDestroyed() || !c.owner_->activeInHierarchy()) return;
    c.onEnableCalled_ = true;
    guarded(&c, "OnEnable", [&] { c.OnEnable(); });
    queueStart(c);
}

void Engine::callOnDisable(Component& c) {
    if (!c.onEnableCalled_) return;
    c.onEnableCalled_ = false;
    guarded(&c, "OnDisable", [&] { c.OnDisable(); });
}

// The queue holds weak pointers, so waiting for Start does not keep a component alive.
void Engine::queueStart(Component& c) {
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    startQueue_.push_back(std::static_pointer_cast<Component>(c.shared_from_this()));
}

void Engine::drainStarts() {
    // A Start may enable further components, which land in the fresh queue and are started in the
    // next round of this same loop.
    while (!startQueue_.empty()) {
        std::vector<std::weak_ptr<Component>> batch;
        batch.swap(startQueue_);
        for (auto& w : batch) {
            auto c = w.lock();
            if (!c || c->isDestroyed()) continue;
            // Cleared before the checks below, so a component found disabled or inactive is
            // dropped now and can be queued again by its next OnEnable.
            c->startQueued_ = false;
            if (c->started_ || !c->enabled_ || !c->owner_->activeInHierarchy()) continue;
            c->started_ = true;
            guarded(c.get(), "Start", [&] { c->Start(); });
            // A component that starts late would otherwise miss the focus state, because setFocus
            // only reports changes.
            if (focused_) guarded(c.get(), "OnApplicationFocus", [&] { c->OnApplicationFocus(true); });
        }
    }
}

// The slot is the component's index in components_, which lets forgetComponent find it without a
// search. A disabled component on an active object still gets Awake, but not OnEnable.
void Engine::componentAttached(Component& c) {
    c.slot_ = components_.size();
    components_.push_back(&c);
    if (c.owner_->activeInHierarchy()) {
        callAwake(c);
        callOnEnable(c);
    }
}

void Engine::componentEnabledChanged(Component& c) {
    if (!c.owner_->activeInHierarchy() || c.isDestroyed()) return;
    if (c.enabled_) {
        callAwake(c);
        callOnEnable(c);
    } else {
        callOnDisable(c);
    }
}

// Lists the object first, then its descendants depth first, so parents are handled before their
// children. Callers collect the list up front because callbacks may change the hierarchy.
void Engine::collectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (auto& child : object.transform().children()) collectSubtree(*child, out);
}

// Called after the active state has changed; wasActive is the state before. Components are walked
// through a copy of the list, since a callback may add to it. Deactivation also stops routines,
// which disabling a single component through componentEnabledChanged does not do.
void Engine::objectActivationChanged(GameObject& object, bool wasActive) {
    std::vector<GameObject*> subtree;
    collectSubtree(object, subtree);
    if (wasActive) {
        for (GameObject* o : subtree) {
            if (o->activeInHierarchy()) continue;
            for (auto& c : std::vector<std::shared_ptr<Component>>(o->components_)) {
                callOnDisable(*c);
                scheduler_.stopRoutines(*c);
            }
        }
    } else {
        for (GameObject* o : subtree) {
            if (!o->activeInHierarchy()) continue;
            for (auto& c : std::vector<std::shared_ptr<Component>>(o->components_)) {
                // Checked for each component, because an earlier callback may have deactivated the
                // object again.
                if (c->isMarkedForDestruction() || !o->activeInHierarchy()) continue;
                callAwake(*c);
                callOnEnable(*c);
            }
        }
    }
}

void Engine::awakeAndEnable(GameObject& object) {
    std::vector<GameObject*> subtree;
    collectSubtree(object, subtree);
    for (GameObject* o : subtree) {
        if (!o->activeInHierarchy()) continue;
        for (auto& c : std::vector<std::shared_ptr<Component>>(o->components_)) {
            if (!o->activeInHierarchy()) break;
            callAwake(*c);
            callOnEnable(*c);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// objects

std::shared_ptr<GameObject> Engine::createObject(const std::string& name, Transform* parent) {
    auto o = std::make_shared<GameObject>(name);
    adopt(o, parent);
    return o;
}

// The order matters: every component gets its engine and slot, then the object is linked to its
// parent or the roots, then the active state is worked out, and only then do callbacks run. An
// Awake can therefore already reach the engine and the whole subtree.
void Engine::adopt(const std::shared_ptr<GameObject>& object, Transform* parent) {
    std::vector<GameObject*> subtree;
    collectSubtree(*object, subtree);
    for (GameObject* o : subtree) {
        o->engine_ = this;
        for (auto& c : o->components_) {
            c->slot_ = components_.size();
            components_.push_back(c.get());
        }
    }
    if (parent) {
        object->transform_.parent_ = &parent->gameObject();
        parent->children_.push_back(object);
    } else {
        roots_.push_back(object);
    }
    object->refreshActiveInHierarchy(parent ? parent->gameObject().activeInHierarchy() : true);
    awakeAndEnable(*object);
}

void Engine::detachRoot(GameObject& object) {
    roots_.erase(std::remove_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == &object; }),
                 roots_.end());
}
void Engine::attachRoot(const std::shared_ptr<GameObject>& object) {
    roots_.push_back(object);
}

namespace {
// Copies name, tag, layer, pose and components (registered fields only); references are
// remapped afterwards, once every copy exists.
std::shared_ptr<GameObject> copyHierarchy(const GameObject& src, ObjectRemap& remap,
                                          std::vector<std::pair<const Component*, Component*>>& pairs) {
    auto dst = std::make_shared<GameObject>(src.name);
    dst->tag = src.tag;
    dst->layer = src.layer;
    if (!src.activeSelf()) dst->setActive(false);  // no engine yet: flag only
    dst->transform().setLocalPosition(src.transform().localPosition());
    dst->transform().setLocalRotation(src.transform().localRotation());
    dst->transform().setLocalScale(src.transform().localScale());
    // Records which copy stands for which source object; the field copying in instantiate uses
    // this map to redirect references.
    remap[&src] = dst;
    for (auto& c : src.components()) {
        if (c->isMarkedForDestruction()) continue;
        const ComponentType* type = c->type();
        if (!type || !type->make) {
            log::warn("cannot copy component " + c->describe() + ": its type is not registered");
            continue;
        }
        auto copy = type->make();
        copy->setType(type);
        // The copy has no owner yet, so this sets the flag without triggering callbacks.
        copy->setEnabled(c->enabled());
        remap[c.get()] = copy;
        pairs.emplace_back(c.get(), copy.get());
        dst->attach(copy);
    }
    for (auto& child : src.transform().children()) {
        auto childCopy = copyHierarchy(*child, remap, pairs);
        childCopy->transform().setParent(&dst->transform(), false);
    }
    return dst;
}
}  // namespace

// Works in two passes: the whole tree is copied first, then the registered fields, because a field
// may refer to an object or component that comes later in the tree. Position and rotation are in
// world space. The pose is set before adopt, so Awake sees the final one.
std::shared_ptr<GameObject> Engine::instantiate(const GameObject& original, const Vec3& position,
                                                const Quat& rotation, Transform* parent) {
    ObjectRemap remap;
    std::vector<std::pair<const Component*, Component*>> pairs;
    auto copy = copyHierarchy(original, remap, pairs);
    for (auto& [src, dst] : pairs)
        for (auto& f : src->type()->fields) f.copy(*src, *dst, remap);
    copy->name = original.name + "(Clone)";
    if (parent) {
        // Converts the world pose to the parent's space. For a parent at (10, 0, 0) without
        // rotation or scaling, world position (12, 0, 0) becomes local (2, 0, 0).
        copy->transform().setLocalPosition(Vec3(parent->worldToLocal() * Vec4(position, 1.0f)));
        copy->transform().setLocalRotation(glm::inverse(parent->rotation()) * rotation);
    } else {
        copy->transform().setLocalPosition(position);
        copy->transform().setLocalRotation(rotation);
    }
    adopt(copy, parent);
    return copy;
}

std::shared_ptr<GameObject> Engine::instantiate(const GameObject& original, Transform* parent) {
    return instantiate(original, original.transform().localPosition(), original.transform().localRotation(),
                       parent);
}

// Further calls for an object already marked are ignored. A delayed request does not mark it, so
// an earlier destroy can still overtake the delay. Once due, the scheduler comes back through this
// function, and the object goes into the same queue.
void Engine::destroy(Object& object, float delaySeconds) {
    if (object.isDestroyed() || object.isMarkedForDestruction()) return;
    if (delaySeconds > 0.0f) {
        scheduler_.scheduleDestroy(object, delaySeconds);
        return;
    }
    object.marked_ = true;
    destroyQueue_.push_back(object.shared_from_this());
}

void Engine::dontDestroyOnLoad(GameObject& object) {
    if (object.parentObject()) {
        log::warn("only root objects survive scene changes: '" + object.path() + "'");
        return;
    }
    // Only unloadSceneObjects looks at this flag, and only on roots; children survive along with
    // their root.
    object.persistent_ = true;
}

// Destroy callbacks may queue more objects, so rounds go on until the queue stays empty.
void Engine::processDestructions() {
    while (!destroyQueue_.empty()) {
        std::vector<std::shared_ptr<Object>> batch;
        batch.swap(destroyQueue_);
        for (auto& o : batch) {
            if (o->isDestroyed()) continue;
            if (auto go = std::dynamic_pointer_cast<GameObject>(o)) {
                destroyNow(*go);
            } else if (auto c = std::dynamic_pointer_cast<Component>(o)) {
                destroyComponentNow(*c);
            }
        }
    }
}

// The slot is emptied, not erased, so that a pass walking the list keeps its place. The pointer
// comparison guards against a slot number that no longer, or never did, belong to this component.
void Engine::forgetComponent(Component& c) {
    scheduler_.forget(c);
    if (c.slot_ < components_.size() && components_[c.slot_] == &c) {
        components_[c.slot_] = nullptr;
        ++deadComponentCount_;
        ++componentLayout_;
    }
    c.destroyed_ = true;
    c.marked_ = true;
}

void Engine::destroyComponentNow(Component& c) {
    if (c.isDestroyed() || !c.owner_) return;
    // Holds the component alive until the end of the function, as erasing it from the owner's list
    // may drop the last other reference.
    auto keep = std::static_pointer_cast<Component>(c.shared_from_this());
    callOnDisable(c);
    if (c.awoken_) guarded(&c, "OnDestroy", [&] { c.OnDestroy(); });
    forgetComponent(c);
    auto& list = c.owner_->components_;
    list.erase(std::remove(list.begin(), list.end(), keep), list.end());
    c.owner_->componentsChanged();
}

// Goes through the whole subtree in stages: mark, OnDisable, OnDestroy, then forget. Every
// OnDestroy can thus still reach objects elsewhere in the subtree, and the early marking turns
// destroy calls made by these callbacks on the same objects into no-ops. Components that never
// woke get no OnDestroy.
void Engine::destroyNow(GameObject& object) {
    if (object.isDestroyed()) return;
    auto keep = std::static_pointer_cast<GameObject>(object.shared_from_this());
    std::vector<GameObject*> subtree;
    collectSubtree(object, subtree);
    for (GameObject* o : subtree) o->marked_ = true;
    for (GameObject* o : subtree)
        for (auto& c : std::vector<std::shared_ptr<Component>>(o->components_)) callOnDisable(*c);
    for (GameObject* o : subtree)
        for (auto& c : std::vector<std::shared_ptr<Component>>(o->components_))
            if (c->awoken_ && !c->isDestroyed()) guarded(c.get(), "OnDestroy", [&] { c->OnDestroy(); });
    for (GameObject* o : subtree) {
        for (auto& c : o->components_) forgetComponent(*c);
        o->destroyed_ = true;
        o->activeInHierarchy_ = false;
    }
    if (GameObject* parent = object.parentObject()) {
        auto& list = parent->transform_.children_;
        list.erase(std::remove(list.begin(), list.end(), keep), list.end());
        object.transform_.parent_ = nullptr;
    } else {
        detachRoot(object);
    }
}

void Engine::compactComponents() {
    // Compacts only when at least 64 slots are empty and they make up a quarter of the list or
    // more: 64 of 256 is enough, 64 of 257 is not. Slot numbers are rewritten along with the
    // moves, and the remaining order is kept.
    if (deadComponentCount_ < 64 || deadComponentCount_ * 4 < components_.size()) return;
    size_t w = 0;
    for (size_t r = 0; r < components_.size(); ++r) {
        if (!components_[r]) continue;
        components_[r]->slot_ = w;
        components_[w++] = components_[r];
    }
    components_.resize(w);
    deadComponentCount_ = 0;
    ++componentLayout_;
}

// ---------------------------------------------------------------------------------------------
// lookup

namespace {
// Without a slash the query is compared with the name alone. With a leading slash it must be the
// full path, otherwise the end of one at a name boundary: "B/C" matches "/A/B/C" but not
// "/A/XB/C".
bool pathMatches(const GameObject& o, const std::string& query) {
    if (query.find('/') == std::string::npos) return o.name == query;
    std::string p = "/" + o.path();
    if (query[0] == '/') return p == query;
    return p.size() > query.size() && p.compare(p.size() - query.size(), query.size(), query) == 0 &&
           p[p.size() - query.size() - 1] == '/';
}
// Visits parents before children and skips everything below an inactive object. Returning true
// from fn ends the whole walk. The lists are iterated directly, so fn must not change the
// hierarchy.
template <class Fn>
bool visitActive(const std::vector<std::shared_ptr<GameObject>>& list, Fn& fn) {
    for (auto& o : list) {
        if (!o->activeInHierarchy()) continue;
        if (fn(*o)) return true;
        if (visitActive(o->transform().children(), fn)) return true;
    }
    return false;
}
}  // namespace

GameObject* Engine::find(const std::string& nameOrPath) const {
    GameObject* found = nullptr;
    auto fn = [&](GameObject& o) {
        if (pathMatches(o, nameOrPath)) found = &o;
        return found != nullptr;
    };
    visitActive(roots_, fn);
    return found;
}

GameObject* Engine::findWithTag(const std::string& tag) const {
    auto all = findAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> Engine::findAllWithTag(const std::string& tag) const {
    // An undefined tag is an error, not an empty result, and findWithTag throws for it too.
    if (!isTagDefined(tag)) throw std::invalid_argument("Tag: " + tag + " is not defined.");
    std::vector<GameObject*> out;
    auto fn = [&](GameObject& o) {
        if (o.tag == tag) out.push_back(&o);
        return false;
    };
    visitActive(roots_, fn);
    return out;
}

// ---------------------------------------------------------------------------------------------
// scenes

void Engine::setSceneBuilder(SceneBuilder builder, int sceneCount) {
    sceneBuilder_ = std::move(builder);
    sceneCount_ = sceneCount;
}

// Only notes the request. Several calls in one frame leave just the last, and a negative index is
// passed over without a message.
void Engine::loadScene(int index) {
    pendingSceneLoad_ = index;
}

std::shared_ptr<AsyncSceneLoad> Engine::loadSceneAsync(int index) {
    auto op = std::make_shared<AsyncSceneLoad>();
    op->index = index;
    asyncLoads_.push_back({op, time_.frameCount});
    return op;
}

// Replaces the scene at once, so non-persistent objects, possibly the caller's own, are destroyed
// before it returns.
void Engine::loadSceneNow(int index) {
    performSceneLoad(index);
}

void Engine::unloadSceneObjects() {
    auto roots = roots_;
    for (auto& r : roots)
        if (!r->persistent_) destroyNow(*r);
    // Also clears what the destroy callbacks queued, so nothing from the old scene waits in the
    // queue when the new one is built.
    processDestructions();
}

// A bad index returns before anything is unloaded, so the current scene stays. After that the old
// objects go first, then the systems are told, and activeScene_ is set before the builder runs so
// that Awake code sees the new index.
void Engine::performSceneLoad(int index) {
    if (!sceneBuilder_ || index < 0 || index >= sceneCount_) {
        log::error("there is no scene with build index " + std::to_string(index));
        return;
    }
    unloadSceneObjects();
    for (auto& s : systems_) s->sceneUnloaded();
    restartFixedSteps();
    activeScene_ = index;
    const std::string scene = "scene " + std::to_string(index);
    guarded("loading " + scene, [&] {
        if (!sceneBuilder_(*this, index)) log::error(scene + " could not be loaded");
    });
}

void Engine::restartFixedSteps() {
    // No part of a fixed step is carried into the new scene: its steps fall on the same frames
    // as in a game that has just started, whatever ran before.
    time_.fixedTime = time_.gameClock;
}

void Engine::completeSceneLoads() {
    if (pendingSceneLoad_ >= 0) {
        int index = pendingSceneLoad_;
        // Reset before loading, so a loadScene call made by the new scene's callbacks is kept for
        // the next frame.
        pendingSceneLoad_ = -1;
        performSceneLoad(index);
    }
    for (size_t i = 0; i < asyncLoads_.size();) {
        // Waits two frames: a load requested during frame 10 shows progress 0.5 at the end of
        // frames 10 and 11, and completes at the end of frame 12.
        if (asyncLoads_[i].requestFrame + 1 < time_.frameCount) {
            // The entry is copied out and erased first, because callbacks during the load may add
            // new requests to the vector.
            auto op = asyncLoads_[i].op;
            asyncLoads_.erase(asyncLoads_.begin() + static_cast<long>(i));
            performSceneLoad(op->index);
            op->progress = 1.0f;
            op->isDone = true;
        } else {
            asyncLoads_[i].op->progress = 0.5f;
            ++i;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// application events

void Engine::deliverFocus(bool value, bool pause) {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        // Components added by these callbacks lie beyond n and are not visited; they learn the
        // focus state when they start.
        if (!c || c->isDestroyed() || !c->owner_->activeInHierarchy()) continue;
        if (pause)
            guarded(c, "OnApplicationPause", [&] { c->OnApplicationPause(value); });
        else
            guarded(c, "OnApplicationFocus", [&] { c->OnApplicationFocus(value); });
    }
}

void Engine::setFocus(bool focused) {
    if (focused_ == focused) return;
    focused_ = focused;
    deliverFocus(focused, false);
    // Listeners hear only of losing focus, after the components have been told. Pausing below
    // works the same way, but repeated calls with the same value are delivered again.
    if (!focused) notifyLifecycle("focus_lost");
}

void Engine::setPaused(bool paused) {
    deliverFocus(paused, true);
    if (paused) notifyLifecycle("pause");
}

void Engine::notifyLifecycle(const std::string& event) {
    for (auto& l : lifecycle_) guarded("lifecycle listener on '" + event + "'", [&] { l(event); });
}

// ---------------------------------------------------------------------------------------------

void destroy(Object& object, float delaySeconds) {
    // Shorthand for the current engine, as is instantiate below; both throw when no engine is
    // running.
    Engine::current().destroy(object, delaySeconds);
}
std::shared_ptr<GameObject> instantiate(const GameObject& original, const Vec3& position,
                                        const Quat& rotation, Transform* parent) {
    return Engine::current().instantiate(original, position, rotation, parent);
}

}  // namespace rf
