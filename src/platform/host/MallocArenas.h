#pragma once

namespace rf {

// glibc gives each thread that allocates its own malloc arena (up to eight per core), and memory
// freed in a thread's arena mostly stays resident. The game runs a dozen threads (sound making,
// the software renderer's raster and cache threads) that allocate a little each, so those arenas
// cost several megabytes for nothing. Two arenas are plenty: the threads rarely allocate at the
// same moment. Call first thing in main, before any thread starts.
void limitMallocArenas();

}  // namespace rf
