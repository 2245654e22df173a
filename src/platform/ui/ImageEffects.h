#pragma once
#include <memory>

#include "platform/ui/UiDrawList.h"

namespace rf {

// White pictures derived from another image's alpha, for shadows and outlines of shapes that
// have no distance form (icons, registered pictures). Each is made once per source image, its
// version and the setting, and kept while the source lives.

// The alpha blurred over about `radius` pixels of the source (a soft shadow).
std::shared_ptr<const Image> softenedImage(const std::shared_ptr<const Image>& source, int radius);
// The alpha grown outwards by `pixels` pixels of the source (drawn under the shape: an outline).
std::shared_ptr<const Image> grownImage(const std::shared_ptr<const Image>& source, int pixels);

}  // namespace rf
