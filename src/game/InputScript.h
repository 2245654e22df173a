#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace rf {

// A player's session as a list of button presses, one per line ('#' starts a comment):
//
//   TIME press|release|click TARGET   TIME in seconds since the clock last started
//   at scene N                        wait until build index N has loaded; the clock starts there
//   at shown PATH                     wait until the UI object PATH is on screen; the clock starts
//   when shown PATH then press|release|click TARGET
//                                     whenever PATH comes on screen, at once, however the clock
//                                     stands (a card that stops the game until a button is
//                                     pressed); never waits, so a ride where PATH never shows
//                                     plays the same
//
// The clock starts with the script (a --level ride: when the level has loaded). TARGET is a
// button's object name or its UI path: "Panel/Play" matches any object whose path ends in those
// whole names, "/Master Canves/Panel/Play" only that full path (names may hold spaces: the
// target is the rest of the line). The autopilot plays scripts, --record writes them.
struct InputEvent {
    enum class Mark { None, Scene, Shown };

    double time = 0.0;
    bool press = true;           // a press, or a release; a click is both (press stays true)
    std::string button;          // the target; of an "at shown" mark, the UI path it waits for
    bool click = false;          // press and release in the same input step: a tap
    Mark mark = Mark::None;      // a line that restarts the clock once it happens
    int scene = -1;              // the build index an "at scene" mark waits for
    int line = 0;                // the line in its script; 0 for events made in code
    std::string whenShown = {};  // a "when shown" line's PATH: played each time PATH comes on screen

    bool operator==(const InputEvent&) const = default;
    static InputEvent atScene(int index, int line = 0);
    static InputEvent atShown(std::string path, int line = 0);
};

struct InputScriptParse {
    std::vector<InputEvent> events;  // marks in script order; between two marks sorted by time, stable
    std::string error;               // "line N: problem", empty when the text was fine
    int errorLine = 0;               // N
    std::string problem;             // the problem without the line
};

// With `buttons`, a target must be one of them (a path "Panel/Card/Next" by its last name):
// an unknown name is an error of its line, not a silent press of nothing. With `sceneCount`
// (0 or more), an "at scene" line must name one of the build list.
InputScriptParse parseInputScript(const std::string& text, const std::set<std::string>* buttons = nullptr,
                                  int sceneCount = -1);
// Reads and parses a script file or pipe; `error` then starts with the file's name. Folders,
// sockets and devices are refused before they are opened.
InputScriptParse loadInputScript(const std::filesystem::path& file,
                                 const std::set<std::string>* buttons = nullptr, int sceneCount = -1);
// The same, checking the buttons and scenes against `content` (reading only what it must).
InputScriptParse parseInputScript(const std::string& text, const class ContentLibrary& content);
InputScriptParse loadInputScript(const std::filesystem::path& file, const class ContentLibrary& content);
// The objects an input script may press: those with a Button or a Slider in the content.
std::set<std::string> scriptButtonNames(const class ContentLibrary& content);
// Whether a target (a name, a trailing path or a full path from "/") names the object whose
// full path from its root is `objectPath` ("Master Canves/MenuPanel/Play").
bool scriptTargetMatches(const std::string& objectPath, const std::string& target);
std::string formatInputEvent(const InputEvent& e);

// Replays a script: each call hands out the events that are due by `now`, in order, passing the
// marks that have happened on the way. `now` and the load times are on one clock.
class InputScriptPlayer {
  public:
    explicit InputScriptPlayer(std::vector<InputEvent> events, double start = 0.0);
    // Build index `index` finished loading at `now`; an "at scene" mark waits for the first load
    // of its index after the mark before it.
    void sceneLoaded(int index, double now);
    // `shown` tells whether a UI object is on screen; without it no "at shown" mark passes.
    void play(double now, const std::function<void(const InputEvent&)>& apply,
              const std::function<bool(const std::string&)>& shown = {});
    bool finished() const { return next_ >= events_.size(); }
    // The line played next (a mark the script waits at, or an event not due yet), or nullptr.
    const InputEvent* next() const { return finished() ? nullptr : &events_[next_]; }

  private:
    std::vector<InputEvent> events_;
    size_t next_ = 0;
    double start_ = 0.0;
    std::vector<std::pair<int, double>> loads_;  // (index, time) of the loads since the last mark
    std::vector<InputEvent> reactions_;          // the "when shown" lines, in script order
    std::set<std::string> shownBefore_;          // their PATHs on screen at the last play
    void playReactions(const std::function<void(const InputEvent&)>& apply,
                       const std::function<bool(const std::string&)>& shown);
};

// Collects the player's own presses for --record, each timed from the scene load before it,
// with an "at scene" line before the first press after each load.
class InputRecorder {
  public:
    void sceneLoaded(int index, double now) { load_ = {index, now}; }
    // `time` is on the clock of sceneLoaded; without a load the clock starts at 0.
    void record(double time, bool press, const std::string& button);
    std::string text() const;
    const std::vector<InputEvent>& events() const { return events_; }

  private:
    std::vector<InputEvent> events_;
    std::optional<std::pair<int, double>> load_;  // the load no line has marked yet
    double start_ = 0.0;
};

}  // namespace rf
