#pragma once
// The tutorial card's hand: a painted glove that taps on the on-screen button the open step
// teaches. Which button it is comes from the booleans of the animation controller on its
// object ("throttle", "brake", "tilt", "jump"); the tap runs on real time, since the game
// stands still while the card shows.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rf {

template <class T>
class TypeBuilder;

class TutorialHand : public Behaviour {
  public:
    Ref<GameObject> throttle, brake, lean, jump;  // the buttons it points at
    float tapHeight = 26.0f;                      // canvas units the fingertip rises between taps
    float tapsPerSecond = 1.4f;

    void Update() override;
    // The button the controller's booleans name now, or nullptr.
    GameObject* target() const;

    static void describe(TypeBuilder<TutorialHand>& t);

  private:
    float phase_ = 0.0f;
};

// The hand's and the tilt hint's pictures ("tutorialHand", "tutorialTilt").
void registerTutorialPictures();

}  // namespace rf
