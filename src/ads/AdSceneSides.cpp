/*
 * Keeps one replaceable callback for each scene side. A setter swaps in a new callback and hands
 * back the old one, and a getter runs the current callback on every call, so the resulting pointer
 * is never cached here.
 */
#include "ads/AdSceneSides.h"

#include <utility>

namespace rf::ads {
namespace {
// A function-local static is built on first use, so a source set during another file's static
// initialisation still finds a constructed object.
LevelSideSource& levelSource() {
    static LevelSideSource s;
    return s;
}
MenuSideSource& menuSource() {
    static MenuSideSource s;
    return s;
}
GarageSideSource& garageSource() {
    static GarageSideSource s;
    return s;
}
}  // namespace

LevelSideSource setLevelSideSource(LevelSideSource source) {
    return std::exchange(levelSource(), std::move(source));
}
MenuSideSource setMenuSideSource(MenuSideSource source) {
    return std::exchange(menuSource(), std::move(source));
}
GarageSideSource setGarageSideSource(GarageSideSource source) {
    return std::exchange(garageSource(), std::move(source));
}
// The first call fetches the stored function and the second runs it. The test comes first because
// calling an empty std::function throws.
LevelVideoSide* levelSide() {
    return levelSource() ? levelSource()() : nullptr;
}
MenuVideoSide* menuSide() {
    return menuSource() ? menuSource()() : nullptr;
}
GarageVideoSide* garageSide() {
    return garageSource() ? garageSource()() : nullptr;
}

}  // namespace rf::ads
