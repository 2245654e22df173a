/*
 * Turns display time into fixed game frames, then presents once per call unless the game has quit.
 */
#include "platform/host/FixedRateLoop.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"

namespace rf {

FixedRateLoop::FixedRateLoop(Engine& engine) : engine_(engine), render_(RenderSystem::install(engine)) {
    render_.setPresentedByHost(true);
}

FixedRateLoop::~FixedRateLoop() {
    render_.setPresentedByHost(false);
}

int FixedRateLoop::displayFrame(double elapsed, const std::function<void()>& beforeGameFrame,
                                int maxGameFrames) {
    // An elapsed 0.035 s from a fresh start makes 2 frames due and leaves a blend of 0.1.
    int due = pacer_.advance(elapsed);
    // Frames cut here are not owed later; the pacer has already deducted them.
    if (maxGameFrames >= 0) due = std::min(due, maxGameFrames);
    int ran = 0;
    while (ran < due && !engine_.quitRequested()) {
        if (beforeGameFrame) beforeGameFrame();
        engine_.frame(FramePacer::kGameFrame);
        ++ran;
    }
    if (!engine_.quitRequested()) render_.present(static_cast<float>(pacer_.blend()));
    return ran;
}

}  // namespace rf
