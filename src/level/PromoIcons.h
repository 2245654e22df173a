#pragma once
// The pictures on the fail panel's promotion slots: small scenes of our own game drawn in code
// (a bike, a course with its finish flag, a flip), named for UI images in content as
// "promoBike", "promoCourse" and "promoFlip".

namespace rf {
void registerPromoIcons();
}  // namespace rf
