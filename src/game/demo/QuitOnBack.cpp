/*
 * Checks the back key on each update and asks the engine to quit.
 */
#include "game/demo/QuitOnBack.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace rf {

void QuitOnBack::Update() {
    if (Input::current().backKeyDown()) Engine::current().requestQuit();
}

}  // namespace rf
