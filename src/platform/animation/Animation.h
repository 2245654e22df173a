#pragma once
#include <map>
#include <string>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/PoseBinder.h"
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

namespace rf {

// The simple player: a set of named clips, one playing at a time, no state machine. It writes
// only what the playing clip animates. Switched off, it holds its pose; switched on with
// playAutomatically it plays the default clip from the start.
class Animation : public Component {
  public:
    Animation();
    ~Animation() override;
    static void describe(TypeBuilder<Animation>& t);
    using Component::describe;

    std::map<std::string, AnimationClipRef> clips;
    std::string clip;  // the default clip
    bool playAutomatically = true;

    // Plays the named clip (the default one for "") from the start; false when there is none.
    bool play(const std::string& name = {});
    void stop();
    bool isPlaying() const { return playing_ != nullptr; }
    bool isPlaying(const std::string& name) const { return playing_ && playingName_ == name; }
    const std::string& playingClip() const { return playingName_; }
    float time() const { return time_; }

    void update(float dt);

    void OnEnable() override;

  private:
    void playFromContent(const std::string& name) { play(name); }

    AnimationClipRef playing_;
    std::string playingName_;
    float time_ = 0;
    bool fresh_ = false;
    PoseBinder binder_;
    std::vector<int> slots_;  // per curve of the playing clip
};

}  // namespace rf
