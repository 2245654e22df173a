#pragma once
// What a windowed game does when a scene fails to load (its content is broken): the player is
// told (the content error names file, object and field) and the game goes back to the menu,
// rather than carrying on in an empty world. When the menu itself fails, the game quits.
#include <functional>
#include <string>

#include "platform/core/Engine.h"

namespace rf {

class ContentLibrary;

class SceneLoadFailureGuard : public EngineSystem {
  public:
    using Notify = std::function<void(const std::string& message)>;
    SceneLoadFailureGuard(Engine& engine, const ContentLibrary& content, Notify notify);
    void processInput() override;
    // The menu could not be loaded either: the game has been asked to quit.
    bool gaveUp() const { return gaveUp_; }

  private:
    Engine& engine_;
    const ContentLibrary& content_;
    Notify notify_;
    size_t seen_ = 0;
    bool gaveUp_ = false;
};

}  // namespace rf
