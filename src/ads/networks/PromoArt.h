#pragma once
// The wide pictures of our own promotion cards, drawn in code: "adCardCourse" (a course at
// sunset with a bike in the air over a ramp and the finish flag) and "adCardBike" (a bike of the
// garage on its turntable under showroom lights). Registered as procedural UI images.

namespace rf::ads {
void registerPromoArt();
// Registers them unless they are there already (the cards call it before they name them).
void ensurePromoArt();
}  // namespace rf::ads
