/*
 * Turns stored progress into a scroll position through two lookup tables, keeping no state.
 */
#include "menu/LevelPageScroll.h"

#include <array>

namespace rf::levelpage {

float freeRideScroll(int levels, int modeNumber) {
    // Index: the slot holding the next level (10 = the page is complete).
    static constexpr std::array<float, 11> kBySlot = {0.0f, 0.12f, 0.22f, 0.32f, 0.42f, 0.59f,
                                                      0.7f, 0.8f,  0.85f, 1.5f,  1.0f};
    // On the page at offset 20, levels 23 gives slot 3 and 0.32; levels 35 gives slot 15, outside
    // the table, so 0.
    const int slot = levels - modeNumber;
    return slot >= 0 && slot <= 10 ? kBySlot[static_cast<size_t>(slot)] : 0.0f;
}

std::optional<float> challengeScroll(int levelsSecondMode) {
    static constexpr std::array<float, 10> kBySlot = {0.0f, 0.22f, 0.32f, 0.42f, 0.59f,
                                                      0.7f, 0.8f,  0.85f, 9.5f,  1.0f};
    if (levelsSecondMode == 0 || levelsSecondMode == 10) return std::nullopt;
    // Both challenge pages share the table through the remainder: 13 reads entry 3, 0.42.
    if (levelsSecondMode > 0 && levelsSecondMode < 20)
        return kBySlot[static_cast<size_t>(levelsSecondMode % 10)];
    return 0.0f;
}

}  // namespace rf::levelpage
