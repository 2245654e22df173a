#pragma once
// The common steps of the level's trigger behaviours. Every member is a behaviour on one level
// object that
//
//   1. brings what it controls into its start state when its object starts (`begin`);
//   2. when a collider enters its trigger volume, tests the tag of the collider's own object
//      against the tags it was made for and, on a match, acts (`act`), at once or through a
//      delayed call by method name (`later`);
//   3. if it fires once, then deactivates its own object so that it cannot fire again;
//   4. cancels its pending delayed calls when it is destroyed.
//
// A member states only what differs: its tags, its one-shot rule, its start state and its effect.
// A missing scene reference is logged with the member's path and that step skipped (the effect
// runs guarded); a tag that matches nothing simply never fires. Members without a trigger (start
// only) accept no tag.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace rf {

class Collider;
class GameManager;

// The tags a trigger behaviour reacts to, by the entering collider's object's exact tag.
enum TriggerTag : uint8_t {
    kNoTag = 0,
    kPlayerTag = 1,  // "Player": the player's bike
    kAiBikeTag = 2,  // "AI_Bike": a race opponent
    kTyreTag = 4,    // "tyre": a wheel of either bike
    kAnyCollider = 0x80,
};

enum class FiresOnce { No, Yes };

class TriggerBehaviour : public Behaviour {
  public:
    void Start() final;
    void OnTriggerEnter(Collider& other) final;
    void OnDestroy() override;

    // The tag bit of an object tag ("Player" -> kPlayerTag), kNoTag for any other.
    static uint8_t tagBit(const std::string& tag);
    uint8_t acceptedTags() const { return tags_; }

  protected:
    explicit TriggerBehaviour(uint8_t tags = kNoTag, FiresOnce once = FiresOnce::No)
        : tags_(tags), once_(once) {}

    // The start state of what the member controls.
    virtual void begin() {}
    // An accepted object entered; `tag` is its bit (kAnyCollider for a member without a tag test
    // when the object carries none of the known tags).
    virtual void act(GameObject& who, uint8_t tag) = 0;
    // Whether this entry used the member up; by default its one-shot rule.
    virtual bool usedUp() const { return once_ == FiresOnce::Yes; }

    // Calls the registered method `method` after `seconds` of game time; cancelled when this
    // member is destroyed.
    void later(const char* method, float seconds);
    // Deactivates the member's own object.
    void retire();

    // The running level controller (empty outside a level): acting through it throws, so the
    // step is logged and skipped.
    static GameManager& level();

  private:
    uint8_t tags_;
    FiresOnce once_;
    std::vector<std::string> pending_;
};

// For members that exist for content and do nothing on entry.
class StartOnlyBehaviour : public TriggerBehaviour {
  protected:
    void act(GameObject&, uint8_t) override {}
};

}  // namespace rf
