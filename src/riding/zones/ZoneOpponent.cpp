/*
 * Keeps one replaceable function pointer and calls it on every request, so callers must accept
 * nullptr.
 */
#include "riding/zones/ZoneOpponent.h"

namespace rf::riding {

namespace {
ZoneOpponent* (*g_opponentSource)() = nullptr;
}

ZoneOpponent* zoneOpponent() {
    return g_opponentSource ? g_opponentSource() : nullptr;
}

void setZoneOpponentSource(ZoneOpponent* (*source)()) {
    g_opponentSource = source;
}

}  // namespace rf::riding
