// MenuManager: the showroom camera switches of the garage.
#include "menu/MenuManager.h"

namespace rf {

void MenuManager::turnShowroomCamera(float) {}
void MenuManager::resetShowroomCamera() {}
void MenuManager::OffAutoRotate() {}

}  // namespace rf
