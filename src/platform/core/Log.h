#pragma once
#include <functional>
#include <string>
#include <vector>

namespace rf::log {

enum class Level { Info, Warning, Error };

void info(const std::string& message);
void warn(const std::string& message);
void error(const std::string& message);

// Replaces the output (stderr by default); tests capture lines with it. Pass nullptr to restore.
using Sink = std::function<void(Level, const std::string&)>;
void setSink(Sink sink);

// Keeps every line logged while it lives; handy in tests.
class Capture {
  public:
    Capture();
    ~Capture();
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& fragment) const;

  private:
    std::vector<std::string> lines_;
};

}  // namespace rf::log
