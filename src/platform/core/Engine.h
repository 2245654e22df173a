#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guarded.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"

namespace rf {

// A part of the engine that runs at fixed points of the frame (physics, animation, UI, render).
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    // After FixedUpdate of one step: simulate 0.02 s and deliver contact messages.
    virtual void fixedStep(double dt) {}
    // Input, pointer and UI events, before Update.
    virtual void processInput() {}
    // After the delayed-call pass; dt is the scaled frame time.
    virtual void animate(float dt) {}
    // After LateUpdate (scroll views, value-changed events).
    virtual void afterLateUpdate() {}
    // After deferred destruction.
    virtual void render() {}
    // The old scene's objects are gone; a new one is about to load.
    virtual void sceneUnloaded() {}
};

// Builds scene `index` into the engine (the content loader provides this). Returns false
// when there is no such scene.
using SceneBuilder = std::function<bool(class Engine&, int index)>;

struct AsyncSceneLoad {
    int index = -1;
    bool isDone = false;
    float progress = 0.0f;
};

// The object world, its clocks and the frame loop; delayed calls and routines live in its
// Scheduler. One exists at a time for
// game code (Engine::current()); tests make their own.
class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();  // throws std::logic_error when there is none
    static Engine* currentOrNull();

    // --- frame loop -------------------------------------------------------------------
    // Runs one frame of `realElapsed` seconds (the host passes real time, tests a constant).
    void frame(double realElapsed);
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }

    // --- objects ----------------------------------------------------------------------
    std::shared_ptr<GameObject> createObject(const std::string& name, Transform* parent = nullptr);
    // Adds a finished object (and its subtree) to the world: awake and enable what is active.
    void adopt(const std::shared_ptr<GameObject>& object, Transform* parent = nullptr);
    // Deep copy of a template or scene object; "(Clone)" is appended to the root's name.
    std::shared_ptr<GameObject> instantiate(const GameObject& original, const Vec3& position,
                                            const Quat& rotation, Transform* parent = nullptr);
    std::shared_ptr<GameObject> instantiate(const GameObject& original, Transform* parent = nullptr);
    void destroy(Object& object, float delaySeconds = 0.0f);
    void dontDestroyOnLoad(GameObject& object);
    const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }

    // Lookups see what is destroyed during this frame until the frame's deferred destruction.
    GameObject* find(const std::string& nameOrPath) const;
    GameObject* findWithTag(const std::string& tag) const;
    std::vector<GameObject*> findAllWithTag(const std::string& tag) const;
    template <class T>
    T* findObjectOfType() const {
        for (const auto& [c, t] : componentsOfType<T>())
            if (!c->isDestroyed() && c->gameObject().activeInHierarchy()) return static_cast<T*>(t);
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        for (const auto& [c, t] : componentsOfType<T>())
            if (!c->isDestroyed() && c->gameObject().activeInHierarchy()) out.push_back(static_cast<T*>(t));
        return out;
    }

    // Tags that content may use; finding by an unknown tag is an error.
    void defineTag(const std::string& tag) { tags_.insert(tag); }
    bool isTagDefined(const std::string& tag) const { return tags_.count(tag) > 0; }

    // --- systems ----------------------------------------------------------------------
    void addSystem(std::shared_ptr<EngineSystem> system);
    template <class T>
    T* system() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // --- scenes -----------------------------------------------------------------------
    void setSceneBuilder(SceneBuilder builder, int sceneCount);
    int sceneCount() const { return sceneCount_; }
    int activeSceneIndex() const { return activeScene_; }
    // Completes at the end of the current frame.
    void loadScene(int index);
    // Completes on a later frame; the old scene runs meanwhile.
    std::shared_ptr<AsyncSceneLoad> loadSceneAsync(int index);
    // Loads at once, outside the frame loop (start-up and tests).
    void loadSceneNow(int index);

    // --- application events (between frames) --------------------------------------------
    void setFocus(bool focused);
    void setPaused(bool paused);
    bool hasFocus() const { return focused_; }
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Called on focus loss, pause and quit (the store flushes here).
    void onLifecycle(std::function<void(const std::string& event)> listener) {
        lifecycle_.push_back(std::move(listener));
    }
    void notifyLifecycle(const std::string& event);

    // Delayed calls, delayed destroys and routine resumes waiting in the scheduler.
    size_t pendingCallCount() const { return scheduler_.pendingCount(); }

    // --- used by GameObject and Component ------------------------------------------------
    void componentAttached(Component& c);
    void objectActivationChanged(GameObject& object, bool wasActive);
    void componentEnabledChanged(Component& c);

    // Root list upkeep for Transform::setParent.
    void detachRoot(GameObject& object);
    void attachRoot(const std::shared_ptr<GameObject>& object);

  private:
    friend class Component;  // reaches the scheduler

    // The live components of one type in creation order, each with its cast pointer. The UI and
    // the renderer ask for the same few types every frame; a scan of every component with a
    // dynamic_cast each was most of a level's frame. New components are picked up from the end
    // of the list; a removal or a compaction rebuilds the list at the next query.
    struct TypeMatches {
        std::vector<std::pair<Component*, void*>> matches;
        size_t scanned = 0;
        uint64_t layout = 0;
    };
    template <class T>
    const std::vector<std::pair<Component*, void*>>& componentsOfType() const {
        TypeMatches& m = typeMatches_[std::type_index(typeid(T))];
        if (m.layout != componentLayout_) {
            m.matches.clear();
            m.scanned = 0;
            m.layout = componentLayout_;
        }
        for (; m.scanned < components_.size(); ++m.scanned)
            if (Component* c = components_[m.scanned])
                if (T* t = dynamic_cast<T*>(c)) m.matches.emplace_back(c, t);
        return m.matches;
    }

    void awakeAndEnable(GameObject& object);
    void callAwake(Component& c);
    void callOnEnable(Component& c);
    void callOnDisable(Component& c);
    void queueStart(Component& c);
    void drainStarts();
    template <class Fn>
    void forEachUpdatable(uint8_t step, Fn fn);
    void processDestructions();
    void destroyNow(GameObject& object);
    void collectSubtree(GameObject& object, std::vector<GameObject*>& out);
    void forgetComponent(Component& c);
    void destroyComponentNow(Component& c);
    void unloadSceneObjects();
    void completeSceneLoads();
    void compactComponents();
    void deliverFocus(bool focused, bool pause);
    void performSceneLoad(int index);
    void restartFixedSteps();

    TimeState time_;
    std::vector<std::shared_ptr<GameObject>> roots_;
    std::vector<Component*> components_;  // creation order; null where destroyed
    uint64_t componentLayout_ = 0;        // changes when a slot is emptied or the list compacted
    mutable std::unordered_map<std::type_index, TypeMatches> typeMatches_;
    std::vector<std::weak_ptr<Component>> startQueue_;
    std::vector<std::shared_ptr<Object>> destroyQueue_;
    std::set<std::string> tags_;
    std::vector<std::shared_ptr<EngineSystem>> systems_;

    Scheduler scheduler_;

    SceneBuilder sceneBuilder_;
    int sceneCount_ = 0;
    int activeScene_ = -1;
    int pendingSceneLoad_ = -1;
    struct AsyncRequest {
        std::shared_ptr<AsyncSceneLoad> op;
        uint64_t requestFrame;
    };
    std::vector<AsyncRequest> asyncLoads_;

    bool focused_ = true;
    bool quitRequested_ = false;
    std::vector<std::function<void(const std::string&)>> lifecycle_;
    Engine* previous_ = nullptr;
    size_t deadComponentCount_ = 0;
};

// Conveniences on the current engine.
void destroy(Object& object, float delaySeconds = 0.0f);
std::shared_ptr<GameObject> instantiate(const GameObject& original, const Vec3& position,
                                        const Quat& rotation, Transform* parent = nullptr);

}  // namespace rf
