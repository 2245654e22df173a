#pragma once
// The wheelie limiter's pitch bands: while the front wheel is up, the limiter strength eases
// toward the band's target at the band's rate and pushes the nose down, harder under throttle.

namespace rf {

struct WheelieBand {
    float target;
    float rate;
    float multiplier;  // applied while the throttle is held
};

// The band of a pitch between 0 and 117 degrees (both included); nullptr outside.
inline const WheelieBand* wheelieBandFor(float theta) {
    static constexpr WheelieBand kLow{80.0f, 2.0f, 1.1f};       // 0 <= theta <= 15
    static constexpr WheelieBand kRising{80.0f, 3.0f, 1.2f};    // 15 < theta < 30
    static constexpr WheelieBand kBalance{10.0f, 4.0f, 1.35f};  // 30 <= theta < 55
    static constexpr WheelieBand kSteep{90.0f, 5.1f, 1.5f};     // 55 <= theta < 85
    static constexpr WheelieBand kUpright{100.0f, 4.9f, 2.0f};  // 85 <= theta <= 117
    if (theta >= 0.0f && theta <= 15.0f) return &kLow;
    if (theta > 15.0f && theta < 30.0f) return &kRising;
    if (theta >= 30.0f && theta < 55.0f) return &kBalance;
    if (theta >= 55.0f && theta < 85.0f) return &kSteep;
    if (theta >= 85.0f && theta <= 117.0f) return &kUpright;
    return nullptr;
}

}  // namespace rf
