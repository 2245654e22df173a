#pragma once
// bikeModification_1: shows bike 0's part variants on its model, in the showroom and in the
// levels. Handlebars and exhausts are whole meshes (exactly one of each shows); the body, the
// handlebar paint, the tyre treads and the plate designs are textures set on material slots.
// In a level it rides with the garage's selections that the player owns, stock parts otherwise.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rf {

struct Material;
class MeshRenderer;
template <class T>
class TypeBuilder;

class bikeModification_1 : public Behaviour {
  public:
    static Ref<bikeModification_1> Instance;

    // The scenes up to this build index are start-up and menu: no level rides there.
    static constexpr int kMenuSceneIndex = 2;

    std::vector<Ref<GameObject>> BikeHandle;                    // by handlebar variant
    std::vector<std::shared_ptr<Material>> TextureHandle_Body;  // handlebar paint, by body variant
    std::vector<Ref<GameObject>> BikeExhausts;                  // by exhaust variant
    std::shared_ptr<Material> TextureExhausts;                  // the one finish of every exhaust
    Ref<MeshRenderer> BikeTyre_Front, BikeTyre_Rear;            // slot 1 is the tread
    std::vector<std::shared_ptr<Material>> TextureTyre;         // by tyre variant
    Ref<MeshRenderer> BikeBody;                                 // slot 0 is the paint
    std::vector<std::shared_ptr<Material>> TextureBody;         // by body variant
    std::vector<Ref<GameObject>> NumberPlates;                  // by handlebar variant
    std::vector<std::shared_ptr<Material>> NumberPlateTexture;  // by plate variant

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SelectHandle(int k);
    void SelectBody(int k);
    void SelectExhausts(int k);
    void SelectTyre(int k);
    void SelectNumberPlate(int k);

    // The renderer that carries a handlebar variant's paint: on the bar itself, or on its child 1
    // for the variants built from a mount and a bar (1 and 4).
    static MeshRenderer* handleRenderer(GameObject& handle);

    static void resetStatics();
    static void describe(TypeBuilder<bikeModification_1>& t);

  private:
    void applySelectedParts();
    // The steps behind the Select operations, with the other parts they depend on made explicit.
    void fitHandle(int k, int body, int plate);
    void paintBody(int k, int handleShown);
    void designPlate(int k, int handleShown);
};

}  // namespace rf
