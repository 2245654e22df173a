/*
 * Fades a light frame by frame until it is out, then destroys the object that carries it; a
 * separate component destroys its object after a fixed time.
 */
#include "scripting/hazards/FadingLights.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Light.h"

namespace rf {

void lightScript::Start() {
    Impact = true;
    Light* light = gameObject().getComponent<Light>();
    if (!light) return;
    light->intensity = startIntensity();
    const float i = light->intensity;
    // Sqr keeps the square of the start intensity with its sign, so the step does not shrink as
    // the light dims: 7 gives 49, and at dt 0.02 each frame takes 49 * 0.0001 / 0.02 = 0.245.
    Sqr = i * i * (i < 0.0f ? -1.0f : 1.0f);
}

void lightScript::Update() {
    if (!Impact) return;
    Light* light = gameObject().getComponent<Light>();
    const float dt = Time::deltaTime();
    // The fade is per frame (faster at higher frame rates); a paused frame does not fade it.
    if (!light || dt <= 0.0f) return;
    light->intensity -= Sqr * fadeFactor() / dt;
    if (light->intensity <= 0.0f) {
        Impact = false;
        rf::destroy(gameObject());
    }
}

void EffectLifetime::Start() {
    rf::destroy(gameObject(), seconds);
}

void lightScript::describe(TypeBuilder<lightScript>& t) {
    t.field("Impact", &lightScript::Impact).field("Sqr", &lightScript::Sqr);
}

void lightScriptLong::describe(TypeBuilder<lightScriptLong>& t) {
    t.inherit<lightScript>();
}

void EffectLifetime::describe(TypeBuilder<EffectLifetime>& t) {
    t.field("seconds", &EffectLifetime::seconds);
}

}  // namespace rf
