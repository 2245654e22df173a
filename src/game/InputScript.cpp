/*
 * Turns the text of an input script into a list of events, replays such a list against a clock,
 * and writes recorded presses back in the same line form. Parsing goes line by line and gives up
 * at the first bad line; a mark ("at scene", "at shown") closes a section, and events are sorted
 * by time only inside their section. The player walks the list with one index and stops at a mark
 * that has not happened or an event not yet due, so its caller reports scene loads and keeps
 * calling play. "when shown" lines are held apart and run beside that walk.
 */
#include "game/InputScript.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "ads/networks/PromoCard.h"
#include "platform/content/ContentFile.h"
#include "platform/content/ContentLibrary.h"

namespace rf {

namespace {
std::string lastName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Names come in the set's sorted order. The ninth name is replaced by ", ...", so an error message
// stays short however many buttons there are.
std::string someOf(const std::set<std::string>& names) {
    std::string out;
    size_t shown = 0;
    for (auto& n : names) {
        if (shown++ == 8) return out + ", ...";
        out += (out.empty() ? "" : ", ") + n;
    }
    return out.empty() ? "none" : out;
}

// "lean_back" and "leanBack" for "LeanBack": letters and digits only, in lower case.
std::string looseForm(const std::string& name) {
    std::string out;
    for (char c : name)
        if (std::isalnum(static_cast<unsigned char>(c)))
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The hint compares only the last name of the target, in loose form: "Panel/lean_back" and a
// button "LeanBack" both become "leanback". If several buttons share a loose form, the first in
// sorted order is suggested.
std::string unknownButton(const std::string& button, const std::set<std::string>& names) {
    std::string problem = "unknown button '" + cutShort(button) + "'";
    for (auto& n : names)
        if (looseForm(n) == looseForm(lastName(button))) return problem + " (did you mean '" + n + "'?)";
    return problem + " (the content's buttons: " + someOf(names) + ")";
}

}  // namespace

InputEvent InputEvent::atScene(int index, int line) {
    InputEvent e;
    e.mark = Mark::Scene;
    e.scene = index;
    e.line = line;
    return e;
}

InputEvent InputEvent::atShown(std::string path, int line) {
    InputEvent e;
    e.mark = Mark::Shown;
    e.button = std::move(path);
    e.line = line;
    return e;
}

namespace {
// '\r' counts as blank because files are read in binary mode, so a line ending in "\r\n" would
// otherwise leave '\r' on the end of the button name.
std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// What follows the first two words of a line, trimmed: a target may hold spaces.
std::string restAfterTwoWords(std::istringstream& words) {
    std::string rest;
    std::getline(words, rest);
    return trimmed(rest);
}

const char* const kLineForms =
    "expected \"TIME press|release|click BUTTON\", \"at scene N\", \"at shown PATH\" or \"when shown PATH "
    "then press|release|click BUTTON\"";
}  // namespace

InputScriptParse parseInputScript(const std::string& text, const std::set<std::string>* buttons,
                                  int sceneCount) {
    InputScriptParse out;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    size_t sectionStart = 0;  // events after the last mark are sorted among themselves
    auto sortSection = [&] {
        // The sort has to be stable: a press and a release at the same time must stay in the order
        // they were written. "when shown" events keep time 0 and so move to the front of their
        // section, still in script order among themselves.
        std::stable_sort(out.events.begin() + static_cast<long>(sectionStart), out.events.end(),
                         [](auto& a, auto& b) { return a.time < b.time; });
    };
    while (std::getline(in, line)) {
        ++lineNo;
        // The cut is made before the line is split into words, so a '#' inside a name also starts
        // a comment. Lines left blank are skipped but still counted in the line number.
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::string first, action;
        if (!(words >> first)) continue;
        auto fail = [&](const std::string& problem) {
            out.error = "line " + std::to_string(lineNo) + ": " + problem;
            out.errorLine = lineNo;
            out.problem = problem;
            // A refused script hands back no events, so a caller cannot play the part before the
            // bad line.
            out.events.clear();
            return out;
        };
        if (!(words >> action)) return fail(kLineForms);
        const std::string target = restAfterTwoWords(words);
        if (target.empty()) return fail(kLineForms);
        if (first == "at") {
            if (action == "scene") {
                long long index = -1;
                // The order of these tests matters: at most six characters, all digits, is settled
                // before std::stoll runs, so it can neither throw nor give a value too big for
                // int. With a sceneCount of 12, "11" passes and "12" is refused.
                if (target.size() > 6 || target.find_first_not_of("0123456789") != std::string::npos ||
                    (index = std::stoll(target)) < 0 || (sceneCount >= 0 && index >= sceneCount))
                    return fail("no scene '" + cutShort(target) + "'" +
                                (sceneCount >= 0
                                     ? " (the build list has scenes 0-" + std::to_string(sceneCount - 1) + ")"
                                     : ""));
                // The section is sorted before the mark is added, and sectionStart then moves past
                // the mark, so no sort can carry an event across it. "2 press A", "1 press B", "at
                // scene 3", "0.5 press C" ends up as B, A, the mark, C.
                sortSection();
                out.events.push_back(InputEvent::atScene(static_cast<int>(index), lineNo));
            } else if (action == "shown") {
                sortSection();
                out.events.push_back(InputEvent::atShown(target, lineNo));
            } else {
                return fail("expected \"at scene N\" or \"at shown PATH\", not 'at " + cutShort(action) +
                            "'");
            }
            sectionStart = out.events.size();
            continue;
        }
        if (first == "when") {
            const std::string then = " then ";
            // The first " then " divides the line. From "Menu/Card then click Next Level" the path
            // is "Menu/Card" and the deed "click Next Level", whose first word is the verb and the
            // rest the button, spaces included.
            const auto cut = target.find(then);
            std::istringstream deed(cut == std::string::npos ? "" : target.substr(cut + then.size()));
            std::string verb;
            deed >> verb;
            const std::string button = restAfterTwoWords(deed);
            if (action != "shown" || cut == std::string::npos || trimmed(target.substr(0, cut)).empty() ||
                (verb != "press" && verb != "release" && verb != "click") || button.empty())
                return fail("expected \"when shown PATH then press|release|click BUTTON\"");
            // Only the button is checked against the names; the PATH waited for is taken as
            // written.
            if (buttons && !buttons->count(lastName(button))) return fail(unknownButton(button, *buttons));
            InputEvent e;
            e.press = verb != "release";
            e.click = verb == "click";
            e.button = button;
            e.whenShown = trimmed(target.substr(0, cut));
            e.line = lineNo;
            out.events.push_back(std::move(e));
            continue;
        }
        char* end = nullptr;
        double t = std::strtod(first.c_str(), &end);
        // The whole word must be a number, so "1.5s" is refused. Writing !(t >= 0.0) instead of t
        // < 0.0 also refuses NaN, and the upper limit refuses infinity.
        if (end == first.c_str() || *end != '\0' || !(t >= 0.0) || t > 1e6)
            return fail("bad time '" + cutShort(first) + "'");
        if (action != "press" && action != "release" && action != "click")
            return fail("expected press, release or click, not '" + cutShort(action) + "'");
        if (buttons && !buttons->count(lastName(target))) return fail(unknownButton(target, *buttons));
        InputEvent e;
        e.time = t;
        e.press = action != "release";
        e.click = action == "click";
        e.button = target;
        e.line = lineNo;
        out.events.push_back(std::move(e));
    }
    // The last section has no mark after it to trigger its sort.
    sortSection();
    return out;
}

namespace {
// Reads a script file or pipe into `text`; false with `out.error` set when it cannot be read.
bool readScriptFile(const std::filesystem::path& file, std::string& text, InputScriptParse& out) {
    std::error_code ec;
    const auto st = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(st))
        out.problem = "there is no such file";
    else if (std::filesystem::is_directory(st))
        out.problem = "this is a folder, not an input script";
    // A pipe is read (a script may come from another program); sockets and devices are not scripts.
    else if (!std::filesystem::is_regular_file(st) && !std::filesystem::is_fifo(st))
        out.problem = "this is not a regular file or a pipe";
    else {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream read;
        // An empty file sets the fail state on `read`, not on `in`, so it counts as read and gives
        // an empty script without an error.
        if (in) read << in.rdbuf();
        if (!in) out.problem = "cannot read the file";
        text = read.str();
    }
    if (out.problem.empty()) return true;
    out.error = file.string() + ": " + out.problem;
    return false;
}

// The quick lookup and the full list both use this set, so they agree on what can be pressed.
const std::set<std::string> kPressableTypes = {"Button", "Slider"};
}  // namespace

InputScriptParse loadInputScript(const std::filesystem::path& file, const std::set<std::string>* buttons,
                                 int sceneCount) {
    InputScriptParse out;
    std::string text;
    if (!readScriptFile(file, text, out)) return out;
    out = parseInputScript(text, buttons, sceneCount);
    if (!out.error.empty()) out.error = file.string() + ": " + out.error;
    return out;
}

InputScriptParse loadInputScript(const std::filesystem::path& file, const ContentLibrary& content) {
    InputScriptParse out;
    std::string text;
    if (!readScriptFile(file, text, out)) return out;
    out = parseInputScript(text, content);
    if (!out.error.empty()) out.error = file.string() + ": " + out.error;
    return out;
}

InputScriptParse parseInputScript(const std::string& text, const ContentLibrary& content) {
    // Gathering every button reads all scenes and templates, a good part of a short headless
    // ride; the files that name the script's buttons are enough to accept a sound script. Any
    // refusal comes from the whole list, so its message is the same either way.
    const int sceneCount = content.sceneCount();
    InputScriptParse unchecked = parseInputScript(text, nullptr, sceneCount);
    if (unchecked.error.empty()) {
        std::set<std::string> used;
        // Marks are left out because their `button` is empty or a UI path to wait for, not
        // something to press. "when shown" events carry no mark, so their buttons are included.
        for (auto& e : unchecked.events)
            if (e.mark == InputEvent::Mark::None) used.insert(lastName(e.button));
        if (used.empty()) return unchecked;
        std::set<std::string> found = content.objectNamesWithComponents(kPressableTypes, &used);
        for (const std::string& name : ads::cardButtonNames()) found.insert(name);
        // std::includes needs both ranges sorted, which std::set guarantees.
        if (std::includes(found.begin(), found.end(), used.begin(), used.end())) return unchecked;
    }
    const std::set<std::string> buttons = scriptButtonNames(content);
    return parseInputScript(text, &buttons, sceneCount);
}

std::set<std::string> scriptButtonNames(const ContentLibrary& content) {
    std::set<std::string> names = content.objectNamesWithComponents(kPressableTypes);
    // The ad networks build their cards in code.
    for (const std::string& name : ads::cardButtonNames()) names.insert(name);
    return names;
}

// A bare name is compared with the object's last name alone. For a trailing path, the character
// before the match must be '/', so "Panel/Play" fits "Master Canves/Panel/Play" but "anel/Play"
// does not. The slash put before objectPath lets the same test accept a path that starts at the
// root.
bool scriptTargetMatches(const std::string& objectPath, const std::string& target) {
    if (target.find('/') == std::string::npos) return lastName(objectPath) == target;
    const std::string full = "/" + objectPath;
    if (target[0] == '/') return full == target;
    return full.size() > target.size() &&
           full.compare(full.size() - target.size(), target.size(), target) == 0 &&
           full[full.size() - target.size() - 1] == '/';
}

std::string formatInputEvent(const InputEvent& e) {
    switch (e.mark) {
        case InputEvent::Mark::Scene:
            return "at scene " + std::to_string(e.scene);
        case InputEvent::Mark::Shown:
            return "at shown " + e.button;
        case InputEvent::Mark::None:
            break;
    }
    // `click` is tested before `press`, here and below, because a click has both set and would
    // otherwise be written as a press.
    if (!e.whenShown.empty())
        return "when shown " + e.whenShown + " then " +
               (e.click   ? "click "
                : e.press ? "press "
                          : "release ") +
               e.button;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", e.time);
    return std::string(buf) + (e.click ? " click " : e.press ? " press " : " release ") + e.button;
}

InputScriptPlayer::InputScriptPlayer(std::vector<InputEvent> events, double start) : start_(start) {
    // Reactions are kept out of events_, so they never hold up the walk and finished() does not
    // wait for them.
    for (InputEvent& e : events) (e.whenShown.empty() ? events_ : reactions_).push_back(std::move(e));
}

void InputScriptPlayer::playReactions(const std::function<void(const InputEvent&)>& apply,
                                      const std::function<bool(const std::string&)>& shown) {
    if (reactions_.empty() || !shown) return;
    // What is on screen is gathered before anything is applied, so an applied press cannot change
    // which lines fire in this call.
    std::set<std::string> nowShown;
    for (const InputEvent& e : reactions_)
        if (shown(e.whenShown)) nowShown.insert(e.whenShown);
    // A line fires when its PATH appears, not while it stays: shown in calls 1 and 2, gone in 3
    // and back in 4, it fires in 1 and 4. shownBefore_ is replaced only after the loop, so several
    // lines with the same PATH all fire.
    for (const InputEvent& e : reactions_)
        if (nowShown.count(e.whenShown) && !shownBefore_.count(e.whenShown)) apply(e);
    shownBefore_ = std::move(nowShown);
}

void InputScriptPlayer::sceneLoaded(int index, double now) {
    // Loads are queued even when the script is not yet at a mark, so a scene that finishes loading
    // early is still found later.
    loads_.emplace_back(index, now);
}

void InputScriptPlayer::play(double now, const std::function<void(const InputEvent&)>& apply,
                             const std::function<bool(const std::string&)>& shown) {
    // Reactions run first and on every call, even while the script waits at a mark or has
    // finished.
    playReactions(apply, shown);
    while (next_ < events_.size()) {
        const InputEvent& e = events_[next_];
        if (e.mark == InputEvent::Mark::Scene) {
            auto load =
                std::find_if(loads_.begin(), loads_.end(), [&](auto& l) { return l.first == e.scene; });
            if (load == loads_.end()) return;
            // The clock restarts at the moment of the load, not at `now`, so a late call does not
            // shift the events after it.
            start_ = load->second;
            // The load used and those before it are dropped; later ones stay for later marks. With
            // loads of 2, 4 and 2 and a mark for scene 4, only the last load of 2 remains, and a
            // second mark for 4 needs a new load.
            loads_.erase(loads_.begin(), load + 1);
        } else if (e.mark == InputEvent::Mark::Shown) {
            if (!shown || !shown(e.button)) return;
            start_ = now;
            loads_.clear();  // they came before this moment
        } else if (e.time <= now - start_ + 1e-9) {
            apply(e);
        } else {
            return;
        }
        ++next_;
    }
}

// A waiting load is written as a mark only when a press follows, so a scene left without a press
// adds no line. With the load at 10, a press at 12.3456 is stored as 2.345; the added 1e-6 keeps a
// difference of 2.3449999999 from dropping to 2.344, and a press timed before the load counts as
// 0.
void InputRecorder::record(double time, bool press, const std::string& button) {
    if (load_) {
        events_.push_back(InputEvent::atScene(load_->first));
        start_ = load_->second;
        load_.reset();
    }
    // Rounded down to the millisecond a script keeps, so the replay lands in the same frame.
    const double sinceMark = std::max(0.0, std::floor((time - start_ + 1e-6) * 1000.0) / 1000.0);
    InputEvent e;
    e.time = sinceMark;
    e.press = press;
    e.button = button;
    events_.push_back(std::move(e));
}

std::string InputRecorder::text() const {
    std::string out;
    for (auto& e : events_) out += formatInputEvent(e) + "\n";
    return out;
}

}  // namespace rf
