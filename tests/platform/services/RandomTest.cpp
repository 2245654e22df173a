// Random numbers.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "platform/services/Random.h"

namespace rf {
namespace {

TEST(Random, SameSeedSameDraws) {
    RandomSource a(1234), b(1234), c(1235);
    // One difference in a hundred draws is enough, since two different sequences may agree on
    // single values by chance.
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        int x = a.range(0, 1000);
        EXPECT_EQ(x, b.range(0, 1000));
        if (x != c.range(0, 1000)) differs = true;
    }
    EXPECT_TRUE(differs);
    Random::seed(99);
    int first = Random::range(0, 1 << 30);
    // Seeding again restarts the global sequence, so the next draw repeats the first one.
    Random::seed(99);
    EXPECT_EQ(Random::range(0, 1 << 30), first);
    EXPECT_EQ(Random::global().seed(), 99u);
}

TEST(Random, IntegerRangeExcludesMax) {
    RandomSource r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 2);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));  // both ends reached, max never
    seen.clear();
    for (int i = 0; i < 2000; ++i) seen.insert(r.range(6, 8));  // "r drawn from 6 and 7"
    EXPECT_EQ(seen, (std::set<int>{6, 7}));
    seen.clear();
    for (int i = 0; i < 5000; ++i) seen.insert(r.range(50, 71));  // r(50..70)
    EXPECT_EQ(*seen.begin(), 50);
    EXPECT_EQ(*seen.rbegin(), 70);
    // 70 - 50 + 1 = 21, so no value between the two ends is missing.
    EXPECT_EQ(seen.size(), 21u);
}

TEST(Random, IntegerRangeEdges) {
    RandomSource r(8);
    // Equal bounds leave no value below the maximum, so the bound itself is returned.
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(-3, -3), -3);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(r.range(4, 5), 4);
    std::set<int> reversed;
    for (int i = 0; i < 2000; ++i) reversed.insert(r.range(5, 2));
    // With the bounds reversed, the first is still included and the second still excluded: 5, 4
    // and 3, but not 2.
    EXPECT_EQ(reversed, (std::set<int>{3, 4, 5}));
    for (int i = 0; i < 1000; ++i) {
        // The distance between these bounds does not fit in an int, so computing it as one would
        // overflow.
        int v = r.range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
    }
}

TEST(Random, FloatRangeIncludesBothEnds) {
    // The input is a 24-bit number: 0 gives the lower end exactly and 0xFFFFFF the upper end.
    EXPECT_EQ(RandomSource::mapBits(0, -11.0f, 11.0f), -11.0f);
    EXPECT_EQ(RandomSource::mapBits(0xFFFFFF, -11.0f, 11.0f), 11.0f);
    EXPECT_EQ(RandomSource::mapBits(0xFFFFFF, -1.0f, 0.0f), 0.0f);
    EXPECT_EQ(RandomSource::mapBits(0, 0.0f, 360.0f), 0.0f);
    // Swapped when min > max.
    EXPECT_EQ(RandomSource::mapBits(0, 5.0f, 1.0f), 1.0f);
    EXPECT_EQ(RandomSource::mapBits(0xFFFFFF, 5.0f, 1.0f), 5.0f);
    // 0x800000 / 0xFFFFFF is slightly more than one half, hence the tolerance.
    float mid = RandomSource::mapBits(0x800000, 0.0f, 1.0f);
    EXPECT_NEAR(mid, 0.5f, 1e-6f);
    RandomSource r(9);
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 20000; ++i) {
        float v = r.range(-11.0f, 11.0f);
        ASSERT_GE(v, -11.0f);
        ASSERT_LE(v, 11.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        float w = r.range(3.0f, -2.0f);
        ASSERT_GE(w, -2.0f);
        ASSERT_LE(w, 3.0f);
        float u = r.value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    // The lowest 0.1 of a range 22 wide should receive about 90 of the 20000 draws, so missing it
    // would mean the ends are not reached.
    EXPECT_LT(lo, -10.9f);
    EXPECT_GT(hi, 10.9f);
    EXPECT_EQ(r.range(2.5f, 2.5f), 2.5f);
}

}  // namespace
}  // namespace rf
