#pragma once

namespace rf {

// Mesa's software renderer starts one raster thread per CPU of the machine, even when the game
// may only run on a few of them; on two cores of a big machine those threads fight over the
// cores and frame times spike. Unless the player set LP_NUM_THREADS, ask for one thread per
// CPU the game may run on, plus one. Hardware drivers ignore the variable. Call before the GL
// context exists.
void limitSoftwareRasterThreads();

}  // namespace rf
