/*
 * Puts part variants on the bike model by switching objects on and off and by swapping textures.
 * In the menu the Select methods show whatever variant they are given, owned or not; in a level
 * Start fits the owned selections once through applySelectedParts. Both ways share fitHandle,
 * paintBody and designPlate, which take the related variants as arguments because handlebar, body
 * paint and plate design depend on each other. The selections themselves live in BikeCustomise's
 * statics.
 */
#include "garage/bikeModification_1.h"

#include "garage/BikeCustomise.h"
#include "garage/BikeCustomiseParts.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "state/Statics.h"

namespace rf {

Ref<bikeModification_1> bikeModification_1::Instance;

namespace {

// Gives null for an index outside the list, so a variant the content leaves out changes no texture
// instead of reading past the end.
template <class T>
T* entry(const std::vector<T>& list, int k) {
    return k >= 0 && static_cast<size_t>(k) < list.size() ? const_cast<T*>(&list[static_cast<size_t>(k)])
                                                          : nullptr;
}

const Material* textureAt(const std::vector<std::shared_ptr<Material>>& list, int k) {
    auto* m = entry(list, k);
    return m ? m->get() : nullptr;
}

// The slot keeps its own colour and shading; only the picture (and its scale) changes.
void setMainTexture(MeshRenderer* renderer, size_t slot, const Material* from) {
    // Either side may be absent; the slot then keeps the picture it has.
    if (!renderer || !from) return;
    Material& to = renderer->material(slot);
    to.mainTexture = from->mainTexture;
    to.paintTexture = from->paintTexture;
    to.tiling = from->tiling;
    to.offset = from->offset;
}

// The plates are indexed by handlebar variant, not by plate design: each handlebar has its own
// plate object.
MeshRenderer* plateRenderer(const std::vector<Ref<GameObject>>& plates, int k) {
    auto* plate = entry(plates, k);
    GameObject* o = plate ? plate->get() : nullptr;
    return o ? o->getComponent<MeshRenderer>() : nullptr;
}

// An index outside the list hides every entry.
void showOnly(const std::vector<Ref<GameObject>>& list, int k) {
    for (size_t i = 0; i < list.size(); ++i)
        if (GameObject* o = list[i].get()) o->setActive(static_cast<int>(i) == k);
}

}  // namespace

void bikeModification_1::resetStatics() {
    Instance.reset();
}

// The mesh sits on the handlebar object itself or else on its second child; with fewer than two
// children there is nothing to paint.
MeshRenderer* bikeModification_1::handleRenderer(GameObject& handle) {
    if (auto* own = handle.getComponent<MeshRenderer>()) return own;
    if (handle.transform().childCount() > 1)
        return handle.transform().child(1).gameObject().getComponent<MeshRenderer>();
    return nullptr;
}

void bikeModification_1::Awake() {
    Instance = refAs<bikeModification_1>();
}

void bikeModification_1::Start() {
    // Claimed again after Awake, so among several bikes the last one to start is the Instance.
    Instance = refAs<bikeModification_1>();
    Engine* engine = gameObject().engine();
    // Scenes up to the menu's index skip this, leaving the bike there to the Select calls.
    if (engine && engine->activeSceneIndex() > kMenuSceneIndex) applySelectedParts();
}

void bikeModification_1::OnDestroy() {
    // Another bike may have claimed Instance already, and its claim must survive this one's end.
    if (Instance.get() == this) Instance.reset();
}

// A level shows the owned selections only: the handlebar's paint and its plate follow the ridden
// body and plate, never a paint or design that was only previewed.
void bikeModification_1::applySelectedParts() {
    using keys::PartKind;
    // With handlebar 3 selected but not owned this gives 0, the stock part, and the paint and
    // plate below then go on handlebar 0.
    const int handle = garage::riddenVariant(PartKind::Handle, BikeCustomise::CurrentHandleIndex);
    const int body = garage::riddenVariant(PartKind::Body, BikeCustomise::CurrentBodyIndex);
    const int plate = garage::riddenVariant(PartKind::NumberPlate, BikeCustomise::CurrentNumberPlateIndex);
    fitHandle(handle, body, plate);
    paintBody(body, handle);
    SelectExhausts(garage::riddenVariant(PartKind::Exhaust, BikeCustomise::CurrentExhaustsIndex));
    SelectTyre(garage::riddenVariant(PartKind::Tyre, BikeCustomise::CurrentTyreIndex));
    designPlate(plate, handle);
}

// A newly shown handlebar may still carry an older paint and plate design, so both are set again
// for the current body and plate.
void bikeModification_1::fitHandle(int k, int body, int plate) {
    showOnly(BikeHandle, k);
    if (auto* handle = entry(BikeHandle, k); handle && handle->get())
        setMainTexture(handleRenderer(*handle->get()), 0, textureAt(TextureHandle_Body, body));
    setMainTexture(plateRenderer(NumberPlates, k), 0, textureAt(NumberPlateTexture, plate));
}

// The body paint also covers the handlebar, from its own texture list at the same index; only the
// shown handlebar is repainted.
void bikeModification_1::paintBody(int k, int handleShown) {
    setMainTexture(BikeBody.get(), 0, textureAt(TextureBody, k));
    if (auto* handle = entry(BikeHandle, handleShown); handle && handle->get())
        setMainTexture(handleRenderer(*handle->get()), 0, textureAt(TextureHandle_Body, k));
}

void bikeModification_1::designPlate(int k, int handleShown) {
    setMainTexture(plateRenderer(NumberPlates, handleShown), 0, textureAt(NumberPlateTexture, k));
}

// Reads the selected body and plate, not the owned ones, so previews of several parts combine.
void bikeModification_1::SelectHandle(int k) {
    fitHandle(k, BikeCustomise::CurrentBodyIndex, BikeCustomise::CurrentNumberPlateIndex);
}

void bikeModification_1::SelectBody(int k) {
    paintBody(k, BikeCustomise::CurrentHandleIndex);
}

// The variant picks the object only; all exhausts share one texture. No other part depends on it,
// so levels call this directly too.
void bikeModification_1::SelectExhausts(int k) {
    showOnly(BikeExhausts, k);
    if (auto* exhaust = entry(BikeExhausts, k); exhaust && exhaust->get())
        setMainTexture(exhaust->get()->getComponent<MeshRenderer>(), 0, TextureExhausts.get());
}

void bikeModification_1::SelectTyre(int k) {
    const Material* tread = textureAt(TextureTyre, k);
    // The tread is material slot 1 of the wheel, unlike the other parts, which use slot 0.
    setMainTexture(BikeTyre_Front.get(), 1, tread);
    setMainTexture(BikeTyre_Rear.get(), 1, tread);
}

void bikeModification_1::SelectNumberPlate(int k) {
    designPlate(k, BikeCustomise::CurrentHandleIndex);
}

void bikeModification_1::describe(TypeBuilder<bikeModification_1>& t) {
    t.field("BikeHandle", &bikeModification_1::BikeHandle)
        .field("TextureHandle_Body", &bikeModification_1::TextureHandle_Body)
        .field("BikeExhausts", &bikeModification_1::BikeExhausts)
        .field("TextureExhausts", &bikeModification_1::TextureExhausts)
        .field("BikeTyre_Front", &bikeModification_1::BikeTyre_Front)
        .field("BikeTyre_Rear", &bikeModification_1::BikeTyre_Rear)
        .field("TextureTyre", &bikeModification_1::TextureTyre)
        .field("BikeBody", &bikeModification_1::BikeBody)
        .field("TextureBody", &bikeModification_1::TextureBody)
        .field("NumberPlates", &bikeModification_1::NumberPlates)
        .field("NumberPlateTexture", &bikeModification_1::NumberPlateTexture)
        .method("SelectHandle", &bikeModification_1::SelectHandle)
        .method("SelectBody", &bikeModification_1::SelectBody)
        .method("SelectExhausts", &bikeModification_1::SelectExhausts)
        .method("SelectTyre", &bikeModification_1::SelectTyre)
        .method("SelectNumberPlate", &bikeModification_1::SelectNumberPlate);
}

}  // namespace rf

RF_REGISTER_STATICS_RESET(bikeModification_1, &rf::bikeModification_1::resetStatics)
