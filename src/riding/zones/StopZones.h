#pragma once
// Zones that stop the bike on a platform, a hurdle or at the end of the line, and release it.
#include "riding/zones/BikeZone.h"

namespace rf {

template <class T>
class TypeBuilder;

// Controls hidden, the brake held (the rear wheel stays locked until the controls return), and
// a heavy, high-drag body.
class StopBikeHeree : public BikeZone {
  protected:
    void onPlayer(Motorcycle_Controller& bike) override;
};

// Controls hidden, the brake let go and the light body back; in level 34 everything normal.
class NormalBiikeeeeValues : public BikeZone {
  protected:
    void onPlayer(Motorcycle_Controller& bike) override;
};

// The body may only move up and down.
class StopBikeOnChineseHurdle : public BikeZone {
  protected:
    void onPlayer(Motorcycle_Controller& bike) override;
};

// Held in place at the end of the line (player or opponent). In level 1 the player gets the
// bike back 0.8 s later, the first time only.
class BikeeeStopOnFinnish : public BikeZone {
  public:
    bool isOnce = false;

    void ResumeControl();

    static void describe(TypeBuilder<BikeeeStopOnFinnish>& t);

  protected:
    void onPlayer(Motorcycle_Controller& bike) override;
    void onOpponent(riding::ZoneOpponent& bike) override;
};

}  // namespace rf
