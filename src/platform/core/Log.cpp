/*
 * Sends each message to the installed sink, or to stderr with a level prefix when none is set.
 * Capture works by installing itself as that one process-wide sink.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace rf::log {
namespace {
Sink& sink() {
    // Built on first use, so logging from another file's static initialiser finds it ready.
    static Sink s;
    return s;
}
void emit(Level level, const std::string& message) {
    if (sink()) {
        sink()(level, message);
        return;
    }
    const char* prefix = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%s\n", prefix, message.c_str());
}
}  // namespace

void info(const std::string& message) {
    emit(Level::Info, message);
}
void warn(const std::string& message) {
    emit(Level::Warning, message);
}
void error(const std::string& message) {
    emit(Level::Error, message);
}
void setSink(Sink s) {
    sink() = std::move(s);
}

Capture::Capture() {
    setSink([this](Level, const std::string& line) { lines_.push_back(line); });
}
Capture::~Capture() {
    // The sink holds this object's address, so it must not outlive the capture.
    setSink(nullptr);
}
bool Capture::contains(const std::string& fragment) const {
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace rf::log
