/*
 * Writes a race's bike requirement to the store as a mark plus a bike number, each race under its
 * own two keys.
 */
#include "game/RaceRequirement.h"

#include "state/Keys.h"

namespace rf {

void storeRaceBikeRequirement(int race, int bike) {
    if (race == 5) {
        state::mark(keys::PurchaseForcefully);
        state::set(keys::BikeForAILevel5, bike);
    } else if (race == 7) {
        state::mark(keys::PurchaseForcefullyAgain);
        state::set(keys::BikeForAILevel7, bike);
    }
}

void storeRaceBikeRequirement(int race) {
    // A race other than 5 and 7 gets bike 3 here, but the call then stores nothing.
    storeRaceBikeRequirement(race, race == 7 ? kRaceSevenRequiredBike : kRaceFiveRequiredBike);
}

}  // namespace rf
