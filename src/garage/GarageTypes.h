#pragma once
namespace rf {
// Registers the showroom's camera drivers, the showpiece orbit and bike 0's customisation.
void registerGarageTypes();
}  // namespace rf
