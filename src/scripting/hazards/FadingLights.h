#pragma once
// Flashes that fade out and take their object with them: the explosions' fireball light (and
// any other short flash a level spawns), and the longer, dimmer glow.
#include "platform/core/Component.h"

namespace rf {

template <class T>
class TypeBuilder;

class lightScript : public Behaviour {
  public:
    bool Impact = false;
    float Sqr = 0.0f;

    void Start() override;
    void Update() override;
    static void describe(TypeBuilder<lightScript>& t);

  protected:
    // The light's start intensity and how fast it fades.
    virtual float startIntensity() const { return 7.0f; }
    virtual float fadeFactor() const { return 0.0001f; }
};

class lightScriptLong : public lightScript {
  public:
    static void describe(TypeBuilder<lightScriptLong>& t);

  protected:
    float startIntensity() const override { return 5.0f; }
    float fadeFactor() const override { return 0.00005f; }
};

// Removes a spawned effect's object once it has played out.
class EffectLifetime : public Behaviour {
  public:
    float seconds = 3.0f;
    void Start() override;
    static void describe(TypeBuilder<EffectLifetime>& t);
};

}  // namespace rf
