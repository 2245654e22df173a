#pragma once
// The trials bike of our promotion pictures (ad cards, the fail panel's promotion slots), drawn
// side on with its rider: wheels, frame, tank, rider in a helmet.
#include "platform/ui/PaintedPicture.h"

namespace rf::ads {

// Where a point of the bike, drawn facing right around its own centre, lands: `scale` pixels per
// unit, turned by `degrees` (counter-clockwise as seen on screen).
struct BikePlacement {
    Vec2 centre;
    float scale;
    float degrees;
    Vec2 operator()(Vec2 local) const;
};

void drawPromoBike(paint::Canvas& canvas, const BikePlacement& at, paint::Rgb frame, paint::Rgb helmet,
                   bool rider = true);

}  // namespace rf::ads
