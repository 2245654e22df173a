#include "ads/AdSceneSides.h"

namespace rf::ads {
namespace {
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

void setLevelSideSource(LevelSideSource source) {
    levelSource() = std::move(source);
}
void setMenuSideSource(MenuSideSource source) {
    menuSource() = std::move(source);
}
void setGarageSideSource(GarageSideSource source) {
    garageSource() = std::move(source);
}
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
