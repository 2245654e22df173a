#include "game/InputScript.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/content/ContentFile.h"
#include "platform/content/ContentLibrary.h"

namespace rf {

namespace {
std::string lastName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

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

std::string unknownButton(const std::string& button, const std::set<std::string>& names) {
    std::string problem = "unknown button '" + cutShort(button) + "'";
    for (auto& n : names)
        if (looseForm(n) == looseForm(lastName(button))) return problem + " (did you mean '" + n + "'?)";
    return problem + " (the content's buttons: " + someOf(names) + ")";
}

}  // namespace

InputScriptParse parseInputScript(const std::string& text, const std::set<std::string>* buttons) {
    InputScriptParse out;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::string timeText, action, button, extra;
        if (!(words >> timeText)) continue;
        auto fail = [&](const std::string& problem) {
            out.error = "line " + std::to_string(lineNo) + ": " + problem;
            out.errorLine = lineNo;
            out.problem = problem;
            out.events.clear();
            return out;
        };
        if (!(words >> action >> button) || (words >> extra))
            return fail("expected \"TIME press|release BUTTON\"");
        char* end = nullptr;
        double t = std::strtod(timeText.c_str(), &end);
        if (end == timeText.c_str() || *end != '\0' || !(t >= 0.0) || t > 1e6)
            return fail("bad time '" + cutShort(timeText) + "'");
        if (action != "press" && action != "release")
            return fail("expected press or release, not '" + cutShort(action) + "'");
        if (buttons && !buttons->count(lastName(button))) return fail(unknownButton(button, *buttons));
        out.events.push_back({t, action == "press", button});
    }
    std::stable_sort(out.events.begin(), out.events.end(), [](auto& a, auto& b) { return a.time < b.time; });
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
        if (in) read << in.rdbuf();
        if (!in) out.problem = "cannot read the file";
        text = read.str();
    }
    if (out.problem.empty()) return true;
    out.error = file.string() + ": " + out.problem;
    return false;
}

const std::set<std::string> kPressableTypes = {"Button", "Slider"};
}  // namespace

InputScriptParse loadInputScript(const std::filesystem::path& file, const std::set<std::string>* buttons) {
    InputScriptParse out;
    std::string text;
    if (!readScriptFile(file, text, out)) return out;
    out = parseInputScript(text, buttons);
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
    InputScriptParse unchecked = parseInputScript(text);
    if (unchecked.error.empty()) {
        std::set<std::string> used;
        for (auto& e : unchecked.events) used.insert(lastName(e.button));
        if (used.empty()) return unchecked;
        const std::set<std::string> found = content.objectNamesWithComponents(kPressableTypes, &used);
        if (std::includes(found.begin(), found.end(), used.begin(), used.end())) return unchecked;
    }
    const std::set<std::string> buttons = scriptButtonNames(content);
    return parseInputScript(text, &buttons);
}

std::set<std::string> scriptButtonNames(const ContentLibrary& content) {
    return content.objectNamesWithComponents(kPressableTypes);
}

std::string formatInputEvent(const InputEvent& e) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", e.time);
    return std::string(buf) + (e.press ? " press " : " release ") + e.button;
}

void InputScriptPlayer::play(double now, const std::function<void(const InputEvent&)>& apply) {
    while (next_ < events_.size() && events_[next_].time <= now + 1e-9) apply(events_[next_++]);
}

std::string InputRecorder::text() const {
    std::string out;
    for (auto& e : events_) out += formatInputEvent(e) + "\n";
    return out;
}

}  // namespace rf
