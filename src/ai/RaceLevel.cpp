/*
 * Keeps one function pointer that is called anew on each request, and yields nullptr until one is
 * installed.
 */
#include "ai/RaceLevel.h"

namespace rf::ai {

namespace {
RaceLevel* (*g_raceLevelSource)() = nullptr;
}

RaceLevel* raceLevel() {
    return g_raceLevelSource ? g_raceLevelSource() : nullptr;
}

void setRaceLevelSource(RaceLevel* (*source)()) {
    g_raceLevelSource = source;
}

}  // namespace rf::ai
