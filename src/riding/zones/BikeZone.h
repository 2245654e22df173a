#pragma once
// The common step of the bike-state zones: a trigger volume on the course that, when a bike
// rides into it, acts on the player's bike (an entering collider tagged "Player") or on the race
// opponent's (tagged "AI_Bike"). Each zone overrides what it does to either; entering again
// repeats the effect. A bike that is missing when its collider enters is logged and skipped.
//
// Keep a zone's box below the rider's trigger (about 1.2 m over the road): the rider's trigger
// takes any tag it does not know for the ground.
#include <string>

#include "platform/core/Component.h"

namespace rf {

class Collider;
class Motorcycle_Controller;

namespace riding {
class ZoneOpponent;
}

class BikeZone : public Behaviour {
  public:
    void OnTriggerEnter(Collider& other) override;

  protected:
    // A collider of object `other` entered the zone.
    virtual void entered(GameObject& other);
    // The player's bike (or the opponent's) rode in.
    virtual void onPlayer(Motorcycle_Controller&) {}
    virtual void onOpponent(riding::ZoneOpponent&) {}
};

}  // namespace rf
