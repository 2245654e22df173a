/*
 * Hashes each whole number and the seed into a slope, then blends the lines those slopes give at
 * the two neighbouring whole numbers. The same x and seed repeat the same value.
 */
#include "platform/animation/GradientNoise.h"

#include <cmath>

namespace rf {
namespace {
// A gradient in [-1, 1] for each lattice point.
float gradientAt(int64_t i, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(i) * 0x9E3779B1u ^ static_cast<uint32_t>(i >> 32) * 0x85EBCA77u ^
                 seed * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFFF) / 8388607.5f - 1.0f;
}
}  // namespace

float gradientNoise(float x, uint32_t seed) {
    if (!std::isfinite(x)) return 0.0f;
    const float cell = std::floor(x);
    const auto i = static_cast<int64_t>(cell);
    const float f = x - cell;
    const float a = gradientAt(i, seed) * f;
    const float b = gradientAt(i + 1, seed) * (f - 1.0f);
    // Both derivatives of this curve are zero at 0 and 1, so neighbouring cells join smoothly.
    const float u = f * f * f * (f * (f * 6.0f - 15.0f) + 10.0f);
    // The raw range is about [-0.5, 0.5].
    return 2.0f * (a + (b - a) * u);
}

}  // namespace rf
