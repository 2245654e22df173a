#include "platform/host/MallocArenas.h"

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace rf {

void limitMallocArenas() {
#if defined(__GLIBC__) && defined(M_ARENA_MAX)
    if (std::getenv("MALLOC_ARENA_MAX")) return;  // the player's own setting wins
    mallopt(M_ARENA_MAX, 2);
#endif
}

}  // namespace rf
