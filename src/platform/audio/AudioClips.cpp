/*
 * Keeps one table of recipes by name and one of clips already handed out, with a switch for making
 * clips ahead. get() wraps a recipe in a deferred clip once and returns that same clip afterwards;
 * with the switch on, it also queues the clip for the worker threads. The queue has its own lock
 * but the tables and the switch have none, so calls that touch them must not overlap across
 * threads.
 */
#include "platform/audio/AudioClips.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace rf {
namespace {
struct Definition {
    AudioClips::Recipe recipe;
    std::optional<AudioClip::Size> size;
};

// The table is built on first call, so define() can run during static initialisation.
std::map<std::string, Definition>& recipes() {
    static std::map<std::string, Definition> table;
    return table;
}

bool& makeAhead() {
    static bool on = false;
    return on;
}

std::map<std::string, AudioClipRef>& cache() {
    static std::map<std::string, AudioClipRef> made;
    return made;
}

// Makes asked-for clips in the order asked for on two threads of their own, so loading a scene
// does not wait for sound synthesis. A clip needed before its turn is made by whoever needs it (see
// AudioClip::deferred). The queue is never destroyed: a thread may still be making a clip when the
// program exits.
class ClipMaker {
  public:
    static ClipMaker& instance() {
        static ClipMaker* maker = new ClipMaker;
        return *maker;
    }
    void add(AudioClipRef clip) {
        std::lock_guard<std::mutex> guard(lock_);
        // Threads start with the first queued clip, so a run that never makes ahead has none.
        if (!started_) {
            started_ = true;
            for (int i = 0; i < kThreads; ++i) std::thread([this] { run(); }).detach();
        }
        queue_.push_back(std::move(clip));
        wake_.notify_one();
    }

  private:
    void run() {
        for (;;) {
            AudioClipRef next;
            {
                std::unique_lock<std::mutex> guard(lock_);
                // The condition is checked before sleeping, so a clip added while both threads
                // were busy is not missed.
                wake_.wait(guard, [&] { return !queue_.empty(); });
                next = std::move(queue_.front());
                queue_.pop_front();
            }
            // Runs outside the lock, so add() and the other thread are not held up. Returns at
            // once if the clip was already made.
            next->make();
        }
    }

    static constexpr int kThreads = 2;
    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<AudioClipRef> queue_;
    bool started_ = false;
};
}  // namespace

void AudioClips::define(const std::string& name, Recipe recipe, std::optional<AudioClip::Size> size) {
    recipes()[name] = Definition{std::move(recipe), size};
    // Whoever holds the old clip keeps it; the next get() builds from the new recipe.
    cache().erase(name);
}

void AudioClips::setMakeAhead(bool on) {
    if (makeAhead() == on) return;
    makeAhead() = on;
    // Switching off does not empty the queue: clips already in it are still made.
    if (!on) return;
    for (const auto& [name, clip] : cache())
        if (!clip->isMade()) ClipMaker::instance().add(clip);
}

bool AudioClips::makesAhead() {
    return makeAhead();
}

AudioClipRef AudioClips::get(const std::string& name) {
    auto& made = cache();
    if (auto it = made.find(name); it != made.end()) return it->second;
    const auto& table = recipes();
    auto recipe = table.find(name);
    if (recipe == table.end() || !recipe->second.recipe) return nullptr;
    // The clip gets its own copy of the recipe, so a later define() cannot change it.
    AudioClipRef clip = AudioClip::deferred(name, recipe->second.recipe, recipe->second.size);
    made.emplace(name, clip);
    if (makeAhead()) ClipMaker::instance().add(clip);
    return clip;
}

bool AudioClips::has(const std::string& name) {
    return recipes().count(name) > 0;
}

std::optional<AudioClip::Size> AudioClips::declaredSize(const std::string& name) {
    auto it = recipes().find(name);
    if (it == recipes().end()) return std::nullopt;
    return it->second.size;
}

std::vector<std::string> AudioClips::names() {
    std::vector<std::string> out;
    for (const auto& [name, recipe] : recipes()) out.push_back(name);
    return out;
}

}  // namespace rf
