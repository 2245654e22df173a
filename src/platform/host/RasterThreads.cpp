/*
 * Turns the process's CPU affinity mask into a thread count in the environment.
 */
#include "platform/host/RasterThreads.h"

#include <sched.h>

#include <cstdlib>
#include <string>

namespace rf {

void limitSoftwareRasterThreads() {
    if (std::getenv("LP_NUM_THREADS")) return;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return;
    int usable = CPU_COUNT(&set);
    if (usable <= 0) return;
    // Two usable CPUs give 3 threads; twenty give 21, cut to 16.
    int threads = usable + 1;
    if (threads > 16) threads = 16;
    setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
}

}  // namespace rf
