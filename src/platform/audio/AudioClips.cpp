#include "platform/audio/AudioClips.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "platform/audio/ClipRecipes.h"

namespace rf {
namespace {
using Recipe = std::function<AudioClipRef()>;

const std::map<std::string, Recipe>& recipeTable() {
    static const std::map<std::string, Recipe> table = {
        {"engine", recipes::engineLoop},
        {"crash", recipes::crash},
        {"bonesCrack", recipes::bonesCrack},
        {"crowdCheer", recipes::crowdCheer},
        {"coin", recipes::coin},
        {"checkpoint", recipes::checkpointChime},
        {"countdownBeep", recipes::countdownBeep},
        {"fireworks", recipes::fireworks},
        {"thunder", [] { return recipes::thunder("thunder", 0x7A1Du); }},
        {"thunder2", [] { return recipes::thunder("thunder2", 0x2B0Du); }},
        {"thunder3", [] { return recipes::thunder("thunder3", 0x3C77u); }},
        {"rain", recipes::rainLoop},
        {"menuMusic", recipes::menuMusic},
        {"levelMusic", recipes::levelMusic},
        {"click", recipes::buttonClick},
        {"levelComplete", recipes::levelComplete},
        {"levelFailed", recipes::levelFailed},
    };
    return table;
}

std::map<std::string, AudioClipRef>& cache() {
    static std::map<std::string, AudioClipRef> made;
    return made;
}

// Makes asked-for clips in the order asked for on two threads of their own, so loading a scene
// does not wait for sound synthesis. A clip needed before its turn is made by whoever needs it (see
// AudioClip::deferred). The queue is never destroyed: the thread may still be making a clip
// when the program exits.
class ClipMaker {
  public:
    static ClipMaker& instance() {
        static ClipMaker* maker = new ClipMaker;
        return *maker;
    }
    void add(AudioClipRef clip) {
        std::lock_guard<std::mutex> guard(lock_);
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
                wake_.wait(guard, [&] { return !queue_.empty(); });
                next = std::move(queue_.front());
                queue_.pop_front();
            }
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

AudioClipRef AudioClips::get(const std::string& name) {
    auto& made = cache();
    if (auto it = made.find(name); it != made.end()) return it->second;
    const auto& table = recipeTable();
    auto recipe = table.find(name);
    if (recipe == table.end()) return nullptr;
    AudioClipRef clip = AudioClip::deferred(name, recipe->second);
    made.emplace(name, clip);
    ClipMaker::instance().add(clip);
    return clip;
}

bool AudioClips::has(const std::string& name) {
    return recipeTable().count(name) > 0;
}

std::vector<std::string> AudioClips::names() {
    std::vector<std::string> out;
    for (const auto& [name, recipe] : recipeTable()) out.push_back(name);
    return out;
}

}  // namespace rf
