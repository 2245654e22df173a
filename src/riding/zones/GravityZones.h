#pragma once
// Zones that set the world's gravity. It stays until another zone (or the rider's "gravity"
// zones) changes it.
#include "riding/zones/BikeZone.h"

namespace rf {

// Heavy: (0, -20, 0).
class GravityEnabler : public BikeZone {
  protected:
    void onPlayer(Motorcycle_Controller& bike) override;
};

// Light: (0, -10, 0).
class GravityDesabler : public BikeZone {
  protected:
    void onPlayer(Motorcycle_Controller& bike) override;
};

}  // namespace rf
