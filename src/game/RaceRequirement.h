#pragma once
// The bike requirement of races 5 and 7 as the menu's bike proposal leaves it in the store.

namespace rf {

// The bikes the shipped race rides and the course checks record as the requirement.
inline constexpr int kRaceFiveRequiredBike = 3;
inline constexpr int kRaceSevenRequiredBike = 6;

// Race 5 or 7: the proposal has been made ("PurchaseForcefully" or "PurchaseForcefullyAgain")
// and `bike` is the weakest bike with which the race counts as won. Other races ask for no bike.
void storeRaceBikeRequirement(int race, int bike);
// The same with the bike the shipped rides assume (3 for race 5, 6 for race 7).
void storeRaceBikeRequirement(int race);

}  // namespace rf
