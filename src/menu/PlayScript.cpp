/*
 * Turns a pointer release over a level object into a level load. Update passes the release to
 * pickAt, which casts a ray from the main camera and reads the level number from the name of the
 * object hit. That number goes into MenuManager::CurrentLevel before the load begins.
 * NewLevelSeecltion begins the same load with the level already chosen.
 */
#include "menu/PlayScript.h"

#include "menu/LevelSelection.h"
#include "menu/MenuAds.h"
#include "menu/MenuManager.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/services/Analytics.h"
#include "platform/text/Format.h"
#include "state/Statics.h"

namespace rf {

Ref<PlayScript> PlayScript::ins;

void PlayScript::resetStatics() {
    ins.reset();
}

void PlayScript::Start() {
    ins = refAs<PlayScript>();
    Analytics::current().gameStart();
    Physics::setGravity({0.0f, -10.0f, 0.0f});
}

// `level` is written only when the name parses, so on failure the caller's value stands.
bool PlayScript::levelFromName(const std::string& name, int& level) {
    std::optional<int32_t> parsed = text::parseInt(name);
    if (!parsed) return false;
    level = *parsed;
    return true;
}

namespace {
// The ray from a camera through a point of the window (pixels, origin top-left).
void rayThrough(const Camera& camera, Vec2 windowPoint, Vec2 windowSize, Vec3& origin, Vec3& direction) {
    const float aspect = windowSize.y > 0 ? windowSize.x / windowSize.y : 16.0f / 9.0f;
    // Inverting projection times view leads from clip space back to the world.
    const Mat4 inverse = glm::inverse(camera.projectionMatrix(aspect) * camera.viewMatrix());
    // Maps pixels to -1..1 and flips y, as window y grows downwards. In a 1920 by 1080 window, the
    // point (480, 270) becomes (-0.5, 0.5).
    const float x = windowSize.x > 0 ? 2.0f * windowPoint.x / windowSize.x - 1.0f : 0.0f;
    const float y = windowSize.y > 0 ? 1.0f - 2.0f * windowPoint.y / windowSize.y : 0.0f;
    Vec4 nearPoint = inverse * Vec4(x, y, -1.0f, 1.0f);
    Vec4 farPoint = inverse * Vec4(x, y, 1.0f, 1.0f);
    // Dividing by w undoes the perspective; without it the two points would not lie on the ray.
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    origin = Vec3(nearPoint);
    direction = glm::normalize(Vec3(farPoint) - Vec3(nearPoint));
}
}  // namespace

void PlayScript::Update() {
    const Input& input = Input::current();
    for (const PointerEvent& e : input.pointerEvents())
        if (e.kind == PointerEvent::Kind::Up) {
            pickAt(e.position);
            // One pick per frame: later releases in the same frame are ignored.
            return;
        }
}

void PlayScript::pickAt(Vec2 windowPoint) {
    Camera* camera = Camera::main();
    if (!camera) return;
    Vec3 origin, direction;
    rayThrough(*camera, windowPoint, Input::current().windowSize(), origin, direction);
    RaycastHit hit;
    if (!Physics::raycast(origin, direction, hit)) return;
    // Anything nearer that the ray hits first blocks the pick, even with a level behind it.
    if (!hit.collider || !hit.collider->gameObject().compareTag("Level1")) return;
    int level = 0;
    if (!levelFromName(hit.collider->gameObject().name, level)) return;
    MenuManager::CurrentLevel = level;
    beginPickedLevelLoad(*this);
    guarded("picker banner",
            [] { menuads::_show_pelto_Banner(ads::AdPosition::TopLeft, ads::AdPlacement::Loading); });
}

void PlayScript::NewLevelSeecltion() {
    beginPickedLevelLoad(*this);
    guarded("picker banner",
            [] { menuads::_show_pelto_Banner(ads::AdPosition::TopLeft, ads::AdPlacement::Loading); });
}

void PlayScript::Load() {
    loadPickedLevel();
}

void PlayScript::OnDestroy() {
    // Keeps a pending Load from running after this object is gone.
    cancelInvoke("Load");
}

void PlayScript::describe(TypeBuilder<PlayScript>& t) {
    t.method("NewLevelSeecltion", &PlayScript::NewLevelSeecltion).method("Load", &PlayScript::Load);
}

}  // namespace rf

RF_REGISTER_STATICS_RESET(PlayScript, &rf::PlayScript::resetStatics)
