#pragma once
namespace rf {
// Registers the showroom's camera drivers and the showpiece orbit for content.
void registerGarageTypes();
}  // namespace rf
