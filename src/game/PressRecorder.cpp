#include "game/PressRecorder.h"

#include "platform/ui/Button.h"

namespace rf {

void PressRecorder::afterLateUpdate() {
    const double t = engine_.time().time - start_;
    std::map<std::string, bool> now;
    for (Button* b : engine_.findObjectsOfType<Button>()) now[b->gameObject().name] |= b->isHeld();
    for (auto& [name, held] : now) {
        bool& was = held_[name];
        if (held != was) recorder_.record(t, held, name);
        was = held;
    }
    for (auto& [name, was] : held_)
        if (was && !now.count(name)) {
            recorder_.record(t, false, name);
            was = false;
        }
}

}  // namespace rf
