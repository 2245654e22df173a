#pragma once
#include <cstdint>

namespace rf {

// Smooth one-dimensional gradient (Perlin) noise: continuous, about [-1, 1], zero at whole
// numbers, with a different pattern per seed.
float gradientNoise(float x, uint32_t seed);

}  // namespace rf
