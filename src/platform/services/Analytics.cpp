/*
 * Records analytics events in a bounded in-memory list and, when a file is set, as JSON lines
 * appended to it. The event methods build an AnalyticsEvent and pass it to record, which queues
 * its line in pending_; flush writes the queue once it grows large, and again on destruction. One
 * shared instance is reached through current and swapped by install.
 */
#include "platform/services/Analytics.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/services/Paths.h"
#include "platform/text/DeviceClock.h"

namespace rf {
namespace {
constexpr size_t kMaxEventsInMemory = 10000;
constexpr size_t kMaxPendingBytes = 64 * 1024;  // written early when this much is waiting

// Returns a reference to the pointer itself so install can replace it; the first call creates the
// default instance.
std::shared_ptr<Analytics>& installed() {
    static std::shared_ptr<Analytics> analytics = std::make_shared<Analytics>();
    return analytics;
}
}  // namespace

Analytics::Analytics(std::filesystem::path file) : file_(std::move(file)) {}

Analytics::~Analytics() {
    flush();
}

Analytics& Analytics::current() {
    return *installed();
}

// Null installs a fresh default instance, so current has an object to return. The previous one is
// handed back so the caller can restore it; dropping its last owner flushes it.
std::shared_ptr<Analytics> Analytics::install(std::shared_ptr<Analytics> analytics) {
    auto previous = installed();
    installed() = analytics ? std::move(analytics) : std::make_shared<Analytics>();
    return previous;
}

std::filesystem::path Analytics::defaultFile() {
    return paths::dataDir() / "analytics.jsonl";
}

void Analytics::customEvent(const std::string& name, const AnalyticsParams& params) {
    record(AnalyticsEvent{name, params, false, DeviceClock::localNow()});
}

void Analytics::gameStart() {
    record(AnalyticsEvent{kGameStartEvent, {}, true, DeviceClock::localNow()});
}

void Analytics::levelComplete(int levelIndex, const AnalyticsParams& extra) {
    AnalyticsParams params = extra;
    // The argument wins over a "level_index" already in extra.
    params.insert_or_assign("level_index", AnalyticsValue(levelIndex));
    record(AnalyticsEvent{kLevelCompleteEvent, std::move(params), true, DeviceClock::localNow()});
}

// Counts only events still in memory, so ones pushed out by the limit are missing.
size_t Analytics::count(std::string_view name) const {
    size_t n = 0;
    for (const auto& e : events_)
        if (e.name == name) ++n;
    return n;
}

// Searches from the newest back. The pointer leads into events_, so do not hold it while more
// events are recorded.
const AnalyticsEvent* Analytics::last(std::string_view name) const {
    for (auto it = events_.rbegin(); it != events_.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

std::string Analytics::toJsonLine(const AnalyticsEvent& event) {
    nlohmann::json params = nlohmann::json::object();
    for (const auto& [key, value] : event.params) {
        // Visiting stores the value under its own type, so a number stays a number in the JSON.
        std::visit([&](const auto& v) { params[key] = v; }, value.raw());
    }
    nlohmann::json line = {
        {"time", event.time.toString("yyyy-MM-ddTHH:mm:ss.fff")},
        {"event", event.name},
        {"params", params},
    };
    if (event.standard) line["standard"] = true;
    // Invalid UTF-8 in a text is replaced rather than throwing.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void Analytics::record(AnalyticsEvent event) {
    try {
        if (file_ && !openFailed_) {
            // The line is built before the event is moved into events_ below. If building it
            // throws, the event is not kept in memory either, and the caller sees only a log
            // warning.
            pending_ += toJsonLine(event);
            pending_ += '\n';
            if (pending_.size() > kMaxPendingBytes) flush();
        }
        if (events_.size() >= kMaxEventsInMemory) events_.erase(events_.begin());
        events_.push_back(std::move(event));
    } catch (const std::exception& e) {
        log::warn(std::string("analytics: recording an event failed: ") + e.what());
    }
}

void Analytics::flush() {
    if (!file_ || openFailed_ || pending_.empty()) return;
    try {
        // Opened on the first flush with something to write, in append mode so earlier lines
        // survive. A folder that cannot be created shows up as a failed open, after which this
        // instance stops trying.
        if (!out_.is_open()) {
            std::error_code ec;
            if (file_->has_parent_path()) std::filesystem::create_directories(file_->parent_path(), ec);
            out_.open(*file_, std::ios::out | std::ios::app | std::ios::binary);
            if (!out_) {
                openFailed_ = true;
                pending_.clear();
                log::warn("analytics: cannot open " + file_->string() + "; events are kept in memory only");
                return;
            }
        }
        out_.write(pending_.data(), static_cast<std::streamsize>(pending_.size()));
        out_.flush();
        if (!out_) {
            // Warns once per run of failures. Clearing the stream state lets the next flush try
            // again, but this batch is dropped either way, so pending_ cannot pile up.
            if (!writeFailed_) log::warn("analytics: writing " + file_->string() + " failed");
            writeFailed_ = true;
            out_.clear();
        } else {
            writeFailed_ = false;
        }
        pending_.clear();
    } catch (const std::exception& e) {
        log::warn(std::string("analytics: writing events failed: ") + e.what());
        pending_.clear();
    }
}

}  // namespace rf
