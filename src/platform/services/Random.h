#pragma once
// Random numbers: a seedable generator with the engine's ranges.
#include <cstdint>

namespace rf {

// xoshiro256** seeded through splitmix64: the same seed gives the same draws on every machine.
class RandomSource {
  public:
    explicit RandomSource(uint64_t seed = 0x5EED5EEDull) { setSeed(seed); }
    void setSeed(uint64_t seed);
    uint64_t seed() const { return seed_; }

    uint64_t nextU64();
    // Uniform over min ... max - 1 (max excluded); min == max returns min; for min > max the
    // draw is uniform over max + 1 ... min (the engine's behaviour for a reversed range).
    int range(int min, int max);
    // Uniform over [min, max], both ends included; swapped when min > max.
    float range(float min, float max);
    // Uniform over [0, 1], both ends included.
    float value();

    // The float mapping: 24 random bits -> [min, max]; 0 gives min, 2^24 - 1 gives max.
    static float mapBits(uint32_t bits24, float min, float max);

  private:
    uint64_t s_[4]{};
    uint64_t seed_ = 0;
};

// The global generator the game uses (Random::range(0, 3), Random::range(-11.0f, 11.0f)).
// Seeded from the system's entropy at first use, so each launch differs; tests call seed().
namespace Random {
RandomSource& global();
void seed(uint64_t seed);
// Reseeds from the system's entropy and returns the new seed (log it to replay a run).
uint64_t seedFromEntropy();
inline int range(int min, int max) {
    return global().range(min, max);
}
inline float range(float min, float max) {
    return global().range(min, max);
}
inline float value() {
    return global().value();
}
}  // namespace Random

}  // namespace rf
