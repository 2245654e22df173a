/*
 * Runs delayed method calls, delayed destruction and routine resumes from one map ordered by due
 * time. A routine is started at once, and after each step that ends in a wait it queues its own
 * resume as another pending call, so runDue drives all three kinds. Calls hold weak references and
 * look their targets up again when due, so an entry whose target is gone does nothing. Code run
 * from the pass may add, cancel or stop entries, which is why additions are set aside and the loop
 * finds its place again by key.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Guarded.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

namespace rf {

namespace {
// Clock comparisons allow for the rounding of summed frame times.
constexpr double kClockTolerance = 1e-7;
}  // namespace

Scheduler::Scheduler(const TimeState& time, Destroyer destroyer)
    : time_(time), destroyer_(std::move(destroyer)) {}

Scheduler::~Scheduler() {
    clear();
}

void Scheduler::clear() {
    for (auto& [id, r] : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    calls_.clear();
    callsAddedDuringPass_.clear();
}

void Scheduler::addCall(PendingCall call, double due) {
    // A call added during the pass waits for the next runDue, so a method that schedules itself
    // with zero delay cannot keep the loop going.
    if (inCallPass_) {
        callsAddedDuringPass_.emplace_back(due, std::move(call));
        return;
    }
    // The sequence number breaks ties, so calls with the same due time run in the order they were
    // queued.
    calls_.emplace(CallKey{due, ++callSeq_}, std::move(call));
}

void Scheduler::scheduleCall(Component& owner, const std::string& method, float delay) {
    PendingCall call;
    call.owner = std::static_pointer_cast<Component>(owner.shared_from_this());
    call.ownerRaw = &owner;
    call.method = method;
    addCall(std::move(call), time_.time + std::max(0.0f, delay));
}

void Scheduler::scheduleDestroy(Object& target, float delay) {
    PendingCall call;
    call.destroyTarget = target.shared_from_this();
    addCall(std::move(call), time_.time + delay);
}

void Scheduler::cancelCalls(const Component& owner, const std::string* method) {
    // Compares raw addresses, so no weak reference has to be locked. Routine resumes and delayed
    // destroys are left alone, and a null method matches every named call of the owner.
    auto matches = [&](const PendingCall& c) {
        return c.ownerRaw == &owner && c.routineId == 0 && !c.method.empty() &&
               (!method || c.method == *method);
    };
    for (auto it = calls_.begin(); it != calls_.end();)
        it = matches(it->second) ? calls_.erase(it) : std::next(it);
    auto& added = callsAddedDuringPass_;
    added.erase(std::remove_if(added.begin(), added.end(), [&](auto& p) { return matches(p.second); }),
                added.end());
}

bool Scheduler::hasPendingCall(const Component& owner, const std::string* method) const {
    auto matches = [&](const PendingCall& c) {
        return c.ownerRaw == &owner && c.routineId == 0 && !c.method.empty() &&
               (!method || c.method == *method);
    };
    for (auto& [k, c] : calls_)
        if (matches(c)) return true;
    for (auto& [d, c] : callsAddedDuringPass_)
        if (matches(c)) return true;
    return false;
}

void Scheduler::forget(const Component& owner) {
    cancelCalls(owner, nullptr);
    stopRoutines(owner);
}

void Scheduler::runDue() {
    inCallPass_ = true;
    const double now = time_.time + kClockTolerance;
    const uint64_t frame = time_.frameCount;
    auto it = calls_.begin();
    while (it != calls_.end() && it->first.first <= now) {
        // A routine that reached NextFrame earlier in this frame is already due by time; minFrame
        // holds it back until the next frame.
        if (it->second.minFrame > frame) {
            ++it;
            continue;
        }
        // Taken out of the map before it runs, so the method can cancel or reschedule its own name
        // without touching the entry in use.
        CallKey key = it->first;
        PendingCall call = std::move(it->second);
        calls_.erase(it);
        if (call.routineId) {
            resumeRoutine(call.routineId);
        } else if (auto target = call.destroyTarget.lock()) {
            destroyer_(*target);
        } else if (auto owner = call.owner.lock(); owner && !owner->isDestroyed()) {
            const MethodInfo* m = owner->type() ? owner->type()->method(call.method) : nullptr;
            if (!m) {
                log::error("delayed call to unknown method '" + call.method + "' on " + owner->describe());
            } else if (m->arg != ArgKind::None) {
                log::error("delayed call to '" + call.method + "' on " + owner->describe() +
                           ", which takes an argument");
            } else {
                guarded(owner.get(), call.method, [&] { m->call(*owner, MethodArg{}); });
            }
        }
        // The call may have erased other entries, so no iterator is kept across it. Searching past
        // the old key also avoids going back to entries skipped for minFrame.
        it = calls_.upper_bound(key);
    }
    inCallPass_ = false;
    for (auto& [due, call] : callsAddedDuringPass_) calls_.emplace(CallKey{due, ++callSeq_}, std::move(call));
    callsAddedDuringPass_.clear();
}

uint64_t Scheduler::startRoutine(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return 0;
    if (!owner.hasOwner() || !owner.gameObject().activeInHierarchy() || owner.isDestroyed()) {
        log::error("routine on " + owner.describe() + " could not start: its object is inactive");
        // release() took the frame away from the Routine, so nothing else would free it on this
        // path.
        h.destroy();
        return 0;
    }
    uint64_t id = ++routineSeq_;
    routines_[id] = RoutineState{std::static_pointer_cast<Component>(owner.shared_from_this()), &owner, h};
    resumeRoutine(id);
    // The body may end before its first wait, and then its entry is already erased and 0 is
    // returned.
    return routines_.count(id) ? id : 0;
}

void Scheduler::resumeRoutine(uint64_t id) {
    auto it = routines_.find(id);
    if (it == routines_.end()) return;
    auto owner = it->second.owner.lock();
    if (!owner || owner->isDestroyed()) {
        eraseRoutine(it);
        return;
    }
    // While this is set, stopping the routine from inside its own body only records the request,
    // so the entry is still there for the lookup after resume().
    it->second.running = true;
    it->second.handle.resume();
    it = routines_.find(id);
    it->second.running = false;
    afterRoutineStep(id);
}

void Scheduler::afterRoutineStep(uint64_t id) {
    auto it = routines_.find(id);
    auto& r = it->second;
    auto& promise = r.handle.promise();
    if (r.handle.done() || r.stopRequested) {
        // The promise lives in the coroutine frame, so the error is read before eraseRoutine
        // destroys that frame.
        if (promise.failed) {
            auto owner = r.owner.lock();
            log::error("routine on " + (owner ? owner->describe() : std::string("?")) +
                       " ended with an error: " + promise.errorText);
        }
        eraseRoutine(it);
        return;
    }
    PendingCall call;
    call.ownerRaw = r.ownerRaw;
    call.routineId = id;
    call.minFrame = time_.frameCount + 1;
    // The wait counts from the current game time: at 2.0, WaitForSeconds{0.5f} is due at 2.5. A
    // negative wait counts as zero, though minFrame still delays it by a frame.
    addCall(std::move(call), time_.time + std::max(0.0, promise.waitSeconds));
}

void Scheduler::eraseRoutine(std::map<uint64_t, RoutineState>::iterator it) {
    // A coroutine must not be destroyed while it is executing; afterRoutineStep erases it once the
    // body has suspended.
    if (it->second.running) {
        it->second.stopRequested = true;
        return;
    }
    if (it->second.handle) it->second.handle.destroy();
    const uint64_t id = it->first;
    routines_.erase(it);
    // A resume still held in callsAddedDuringPass_ is not removed here; its id is no longer found
    // and ids are not reused, so it does nothing.
    for (auto c = calls_.begin(); c != calls_.end();)
        c = c->second.routineId == id ? calls_.erase(c) : std::next(c);
}

void Scheduler::stopRoutine(const Component& owner, uint64_t id) {
    auto it = routines_.find(id);
    if (it != routines_.end() && it->second.ownerRaw == &owner) eraseRoutine(it);
}

void Scheduler::stopRoutines(const Component& owner) {
    for (auto it = routines_.begin(); it != routines_.end();) {
        // Taken first, because eraseRoutine may invalidate the current iterator.
        auto next = std::next(it);
        if (it->second.ownerRaw == &owner) eraseRoutine(it);
        it = next;
    }
}

}  // namespace rf
