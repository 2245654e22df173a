#pragma once
// The analytics service: named events with a parameter map, written as JSON lines to
// analytics.jsonl in the data folder (when a file is set) and kept in memory for tests.
// Lines wait in memory and reach the file on flush() (focus loss, pause, quit; also when 64 KiB
// are waiting, and when the service is destroyed), so recording an event never touches the disk.
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/text/DateTime.h"

namespace rf {

// A parameter value: a text, an integer or a float.
class AnalyticsValue {
  public:
    AnalyticsValue(const char* s) : v_(std::string(s ? s : "")) {}
    AnalyticsValue(std::string_view s) : v_(std::string(s)) {}
    AnalyticsValue(const std::string& s) : v_(s) {}
    AnalyticsValue(std::string&& s) : v_(std::move(s)) {}
    template <std::integral T>
    AnalyticsValue(T v) : v_(static_cast<int>(v)) {}
    AnalyticsValue(float v) : v_(v) {}
    AnalyticsValue(double v) : v_(static_cast<float>(v)) {}

    bool isText() const { return std::holds_alternative<std::string>(v_); }
    bool isInt() const { return std::holds_alternative<int>(v_); }
    bool isFloat() const { return std::holds_alternative<float>(v_); }
    const std::string* text() const { return std::get_if<std::string>(&v_); }
    std::optional<int> asInt() const {
        if (auto* i = std::get_if<int>(&v_)) return *i;
        return std::nullopt;
    }
    std::optional<float> asFloat() const {
        if (auto* f = std::get_if<float>(&v_)) return *f;
        return std::nullopt;
    }
    const std::variant<std::string, int, float>& raw() const { return v_; }
    bool operator==(const AnalyticsValue&) const = default;

  private:
    std::variant<std::string, int, float> v_;
};

using AnalyticsParams = std::map<std::string, AnalyticsValue>;

struct AnalyticsEvent {
    std::string name;
    AnalyticsParams params;
    bool standard = false;  // a standard event of the service (level complete), not a custom one
    DateTime time;          // the device clock when it was recorded
};

class Analytics {
  public:
    // Memory only (tests, and until the app installs one with a file).
    Analytics() = default;
    // Also appends every event as one JSON line to `file` (its folder is created when needed).
    explicit Analytics(std::filesystem::path file);
    ~Analytics();
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    // The service the game uses (memory only unless the app installed another).
    static Analytics& current();
    // Installs a service; nullptr restores a fresh memory-only one. Returns the previous one.
    static std::shared_ptr<Analytics> install(std::shared_ptr<Analytics> analytics);
    // The file in the data folder: paths::dataDir() / "analytics.jsonl".
    static std::filesystem::path defaultFile();

    // A custom event. Never throws; a failing file write is logged once.
    void customEvent(const std::string& name, const AnalyticsParams& params = {});
    // The service's standard level-complete event: "level_complete" with "level_index".
    void levelComplete(int levelIndex, const AnalyticsParams& extra = {});
    static constexpr const char* kLevelCompleteEvent = "level_complete";
    // The service's standard game-start event: "game_start".
    void gameStart();
    static constexpr const char* kGameStartEvent = "game_start";

    // Events recorded since the start or the last clear() (the most recent 10000).
    const std::vector<AnalyticsEvent>& events() const { return events_; }
    size_t count(std::string_view name) const;
    // The last event of that name, or nullptr.
    const AnalyticsEvent* last(std::string_view name) const;
    void clear() { events_.clear(); }

    // Appends the waiting lines to the file (called on focus loss, pause and quit).
    void flush();
    bool hasPendingLines() const { return !pending_.empty(); }
    const std::optional<std::filesystem::path>& file() const { return file_; }

    // The JSON line of an event (without the newline).
    static std::string toJsonLine(const AnalyticsEvent& event);

  private:
    void record(AnalyticsEvent event);

    std::vector<AnalyticsEvent> events_;
    std::optional<std::filesystem::path> file_;
    std::string pending_;  // JSON lines not yet written
    std::ofstream out_;
    bool openFailed_ = false;
    bool writeFailed_ = false;
};

}  // namespace rf
