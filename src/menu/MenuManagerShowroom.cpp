// MenuManager: the showroom camera switches of the garage. The camera object carries the orbit
// (`camGarage`), the close-up follower and the idle animation of the main menu.
#include "garage/garagecamer.h"
#include "menu/MenuManager.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/core/Math.h"

namespace rf {

namespace {
// Where the camera waits while the main menu shows.
const Vec3 kHomePosition{12.45419f, 9.569578f, 1.407037f};
const Vec3 kHomeAngles{15.505f, -46.514f, 0.0f};

void setIdleAnimation(GameObject& camera, bool on) {
    if (auto* animator = camera.getComponent<Animator>()) animator->setEnabled(on);
    if (auto* animation = camera.getComponent<Animation>()) animation->setEnabled(on);
}
}  // namespace

void MenuManager::turnShowroomCamera(float speed) {
    garagecamer* orbit = camGarage.get();
    if (!orbit) return;
    orbit->setEnabled(true);
    orbit->autoRotateOn = true;
    orbit->autoRotateSpeed = speed;
    setIdleAnimation(orbit->gameObject(), false);
}

void MenuManager::resetShowroomCamera() {
    garagecamer* orbit = camGarage.get();
    if (!orbit) return;
    orbit->setEnabled(false);
    Transform& camera = orbit->gameObject().transform();
    camera.setPosition(kHomePosition);
    camera.setEulerAngles(kHomeAngles);
    setIdleAnimation(orbit->gameObject(), true);
}

void MenuManager::OffAutoRotate() {
    if (garagecamer* orbit = camGarage.get()) orbit->autoRotateOn = false;
}

}  // namespace rf
