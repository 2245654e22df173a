#include "game/InputScript.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace rf {

InputScriptParse parseInputScript(const std::string& text) {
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
            out.events.clear();
            return out;
        };
        if (!(words >> action >> button) || (words >> extra)) return fail("expected \"TIME press|release BUTTON\"");
        char* end = nullptr;
        double t = std::strtod(timeText.c_str(), &end);
        if (end == timeText.c_str() || *end != '\0' || !(t >= 0.0) || t > 1e6) return fail("bad time '" + timeText + "'");
        if (action != "press" && action != "release") return fail("expected press or release, not '" + action + "'");
        out.events.push_back({t, action == "press", button});
    }
    std::stable_sort(out.events.begin(), out.events.end(), [](auto& a, auto& b) { return a.time < b.time; });
    return out;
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
