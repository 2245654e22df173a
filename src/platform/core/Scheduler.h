#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Routine.h"

namespace rf {

class Component;
class Object;
struct TimeState;

// Delayed calls by method name, delayed destruction and stepping routines, on the scaled game
// clock. The engine owns one and runs its pass after Update; game code reaches it only through
// a component's invoke / cancelInvoke / isInvoking / startRoutine / stopRoutine.
class Scheduler {
  public:
    using Destroyer = std::function<void(Object&)>;
    Scheduler(const TimeState& time, Destroyer destroyer);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

  private:
    friend class Component;
    friend class Engine;

    struct PendingCall {
        std::weak_ptr<Component> owner;
        const Component* ownerRaw = nullptr;
        std::string method;      // empty for a routine resume or a delayed destroy
        uint64_t routineId = 0;  // nonzero: resume this routine
        std::weak_ptr<Object> destroyTarget;
        uint64_t minFrame = 0;  // not before this frame
    };
    struct RoutineState {
        std::weak_ptr<Component> owner;
        const Component* ownerRaw;
        Routine::Handle handle;
        bool running = false;
        bool stopRequested = false;
    };
    using CallKey = std::pair<double, uint64_t>;  // due time, sequence

    void scheduleCall(Component& owner, const std::string& method, float delay);
    void scheduleDestroy(Object& target, float delay);
    void cancelCalls(const Component& owner, const std::string* method);
    bool hasPendingCall(const Component& owner, const std::string* method) const;
    uint64_t startRoutine(Component& owner, Routine routine);
    void stopRoutine(const Component& owner, uint64_t id);
    void stopRoutines(const Component& owner);
    // Everything the component left pending goes (it is being destroyed).
    void forget(const Component& owner);
    // The delayed-call pass: every call and routine resume due by the current game time.
    void runDue();
    void clear();
    size_t pendingCount() const { return calls_.size(); }

    void addCall(PendingCall call, double due);
    void resumeRoutine(uint64_t id);
    void afterRoutineStep(uint64_t id);
    void eraseRoutine(std::map<uint64_t, RoutineState>::iterator it);

    const TimeState& time_;
    Destroyer destroyer_;
    std::map<CallKey, PendingCall> calls_;
    std::vector<std::pair<double, PendingCall>> callsAddedDuringPass_;
    bool inCallPass_ = false;
    uint64_t callSeq_ = 0;
    std::map<uint64_t, RoutineState> routines_;
    uint64_t routineSeq_ = 0;
};

}  // namespace rf
