#pragma once
#include <functional>
#include <string>

#include "platform/core/Engine.h"

namespace rf {

// Calls `then` once, the first frame the UI object at `path` is on screen (--screenshot-when).
class ScreenshotWhenShown : public EngineSystem {
  public:
    ScreenshotWhenShown(std::string path, std::function<void()> then)
        : path_(std::move(path)), then_(std::move(then)) {}
    void afterLateUpdate() override;

  private:
    std::string path_;
    std::function<void()> then_;
    bool done_ = false;
};

}  // namespace rf
