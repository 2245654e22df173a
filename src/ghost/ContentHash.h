#pragma once
#include <cstdint>

#include "state/Levels.h"

namespace rf {
class ContentLibrary;
}

namespace rf::ghost {

// A hash (FNV-1a, 64 bits) of what a ride depends on in content: the level's scene file and the
// bike's template. A recording made on other content does not ride the same way on this one.
// 0 when the level's scene is not in the content's list.
uint64_t rideContentHash(const ContentLibrary& content, GameMode mode, int level, int bike);

}  // namespace rf::ghost
