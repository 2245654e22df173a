/*
 * Draws repeatable random numbers. Seeding stretches one 64-bit seed into four state words,
 * nextU64 steps that state, and the integer and float draws are built on its output. The functions
 * in Random share one generator without a lock, so a draw made in one place shifts the sequence
 * seen everywhere else.
 */
#include "platform/services/Random.h"

#include <algorithm>
#include <random>

namespace rf {
namespace {
uint64_t splitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// k must lie in 1 to 63: with 0 the right shift would be by 64, which is undefined.
uint64_t rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

// Unbiased draw in [0, n) (Lemire's multiply-and-reject).
uint64_t below(RandomSource& r, uint64_t n) {
    // Guards the modulo further down against a division by zero.
    if (n == 0) return 0;
    unsigned __int128 m = static_cast<unsigned __int128>(r.nextU64()) * n;
    uint64_t low = static_cast<uint64_t>(m);
    if (low < n) {
        // This is 2^64 mod n, computed by unsigned wraparound; for n = 10 it is 6. Products whose
        // low half is below it are redrawn, so each result has equally many source values. It is
        // smaller than n, so the division is needed only when low < n.
        uint64_t threshold = (0 - n) % n;
        while (low < threshold) {
            m = static_cast<unsigned __int128>(r.nextU64()) * n;
            low = static_cast<uint64_t>(m);
        }
    }
    return static_cast<uint64_t>(m >> 64);
}
}  // namespace

void RandomSource::setSeed(uint64_t seed) {
    seed_ = seed;
    uint64_t x = seed;
    // x advances with each call, so the four words come from different inputs. Even seed 0 thus
    // avoids the all-zero state, from which the generator could not leave.
    for (auto& s : s_) s = splitmix64(x);
}

uint64_t RandomSource::nextU64() {
    const uint64_t result = rotl(s_[1] * 5, 7) * 9;
    // Taken before s_[1] changes. The steps below build on each other's updated words, so
    // reordering them changes the sequence for every seed.
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

int RandomSource::range(int min, int max) {
    // Returns without drawing, so an empty range does not advance the sequence.
    if (min == max) return min;
    if (min < max) {
        // Widened to 64 bits because the distance between two ints can exceed an int.
        uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
        return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(below(*this, span)));
    }
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(min) - max);
    // For range(5, 2) the span is 3 and the result is 3, 4 or 5.
    return static_cast<int>(static_cast<int64_t>(max) + 1 + static_cast<int64_t>(below(*this, span)));
}

float RandomSource::value() {
    // 24 random bits over 2^24 - 1 steps: 0 and 1 are both reachable.
    uint32_t bits = static_cast<uint32_t>(nextU64() >> 40);
    return static_cast<float>(static_cast<double>(bits) / 16777215.0);
}

float RandomSource::range(float min, float max) {
    return mapBits(static_cast<uint32_t>(nextU64() >> 40), min, max);
}

float RandomSource::mapBits(uint32_t bits, float min, float max) {
    if (min > max) std::swap(min, max);
    bits &= 16777215u;
    // The two end values are returned as given, free of rounding.
    if (bits == 0) return min;
    if (bits == 16777215u) return max;
    double t = static_cast<double>(bits) / 16777215.0;
    float v = static_cast<float>(static_cast<double>(min) + (static_cast<double>(max) - min) * t);
    // Rounding to float could land just outside the range, so the result is clamped.
    return std::clamp(v, min, max);
}

namespace Random {
RandomSource& global() {
    static RandomSource source([] {
        std::random_device rd;
        return (static_cast<uint64_t>(rd()) << 32) ^ rd();
    }());
    return source;
}
void seed(uint64_t s) {
    global().setSeed(s);
}
uint64_t seedFromEntropy() {
    std::random_device rd;
    uint64_t s = (static_cast<uint64_t>(rd()) << 32) ^ rd();
    global().setSeed(s);
    return s;
}
}  // namespace Random

}  // namespace rf
