#include "ai/OpponentInZones.h"

#include "ai/Motorcycle_Controller_AI.h"
#include "riding/zones/ZoneOpponent.h"

namespace rf::ai {

namespace {

// Acts on the opponent riding now; the source hands it out only while one rides.
class OpponentInZones final : public riding::ZoneOpponent {
  public:
    void stablePoint() override { bike().stablePoint(); }
    void holdLevelNineLevelling() override {
        bike().is_OverrideControlsLevel9 = true;
        bike().ai_Stable = true;
    }
    void StopInFinishLevel33() override { bike().StopInFinishLevel33(); }
    void setSpeed(float speed) override { bike().speed = speed; }

  private:
    static Motorcycle_Controller_AI& bike() { return *Motorcycle_Controller_AI::instance; }
};

riding::ZoneOpponent* runningOpponent() {
    static OpponentInZones opponent;
    return Motorcycle_Controller_AI::instance ? &opponent : nullptr;
}

}  // namespace

void installOpponentInZones() {
    riding::setZoneOpponentSource(&runningOpponent);
}

}  // namespace rf::ai
