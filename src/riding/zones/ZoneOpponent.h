#pragma once
// What the bike-state zones may do to the race opponent's bike. The opponent's code installs
// the reader when its types are registered, so riding never includes ai. zoneOpponent() is
// nullptr while no opponent rides.
namespace rf::riding {

class ZoneOpponent {
  public:
    virtual ~ZoneOpponent() = default;

    // One levelling step toward 5 degrees nose-up.
    virtual void stablePoint() = 0;
    // The level-9 levelling for the rest of the race, plus one strong step next physics step.
    virtual void holdLevelNineLevelling() = 0;
    // Held in place at the end of the line.
    virtual void StopInFinishLevel33() = 0;
    // The opponent's pace (its `speed`).
    virtual void setSpeed(float speed) = 0;
};

ZoneOpponent* zoneOpponent();
void setZoneOpponentSource(ZoneOpponent* (*source)());

}  // namespace rf::riding
