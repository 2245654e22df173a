#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace rf {

// A ride as a list of button presses: one "TIME press|release BUTTON" per line, TIME in seconds
// since the level started; '#' starts a comment. The autopilot plays one, --record writes one.
struct InputEvent {
    double time = 0.0;
    bool press = true;
    std::string button;
    bool operator==(const InputEvent&) const = default;
};

struct InputScriptParse {
    std::vector<InputEvent> events;  // sorted by time, stable
    std::string error;               // "line N: problem", empty when the text was fine
    int errorLine = 0;               // N
    std::string problem;             // the problem without the line
};

// With `buttons`, a button must be one of them (a path "Panel/Card/Next" by its last name):
// an unknown name is an error of its line, not a silent press of nothing.
InputScriptParse parseInputScript(const std::string& text, const std::set<std::string>* buttons = nullptr);
// Reads and parses a script file or pipe; `error` then starts with the file's name. Folders,
// sockets and devices are refused before they are opened.
InputScriptParse loadInputScript(const std::filesystem::path& file,
                                 const std::set<std::string>* buttons = nullptr);
// The same, checking the buttons against `content` (reading only what it must).
InputScriptParse parseInputScript(const std::string& text, const class ContentLibrary& content);
InputScriptParse loadInputScript(const std::filesystem::path& file, const class ContentLibrary& content);
// The objects an input script may press: those with a Button or a Slider in the content.
std::set<std::string> scriptButtonNames(const class ContentLibrary& content);
std::string formatInputEvent(const InputEvent& e);

// Replays a script: each call hands out the events that are due by `now`, in order.
class InputScriptPlayer {
  public:
    explicit InputScriptPlayer(std::vector<InputEvent> events) : events_(std::move(events)) {}
    void play(double now, const std::function<void(const InputEvent&)>& apply);
    bool finished() const { return next_ >= events_.size(); }

  private:
    std::vector<InputEvent> events_;
    size_t next_ = 0;
};

// Collects the player's own presses for --record.
class InputRecorder {
  public:
    void record(double time, bool press, const std::string& button) {
        events_.push_back({time, press, button});
    }
    std::string text() const;
    const std::vector<InputEvent>& events() const { return events_; }

  private:
    std::vector<InputEvent> events_;
};

}  // namespace rf
