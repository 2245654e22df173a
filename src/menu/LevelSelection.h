#pragma once
// A level picker that a scene's buttons wire: sets the level statics, shows the menu's loading
// panel and, 2 s later, loads the scene after the running one.
#include "platform/core/Component.h"

namespace rf {

template <class T>
class TypeBuilder;

class LevelSelection : public Behaviour {
  public:
    void levNumberrr(int lvNum);
    void SecondModelevNumberrr(int lvNum);
    void thirdModeLevNum();
    void NewLevelSeecltion();
    void Load();
    void OnDestroy() override;

    static void describe(TypeBuilder<LevelSelection>& t);
};

// What both pickers do once a level is chosen: the menu's loading panel over its level page,
// a load 2 s later on `picker`, three stars to earn.
void beginPickedLevelLoad(Behaviour& picker);
// The pickers' delayed load: the menu music stops and the next build index loads at once.
void loadPickedLevel();

}  // namespace rf
