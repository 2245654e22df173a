/*
 * Counts frames and real time, and sets a new rate whenever more than one period has built up. The
 * label is rewritten every frame, with the last rate until the next one is ready.
 */
#include "menu/FPSCounter3Finger.h"

#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/text/Format.h"
#include "platform/ui/Label.h"

namespace rf {

void FPSCounter3Finger::Update() {
    frameCount += 1;
    dt += Time::unscaledDeltaTime();
    // The setting is updates per second: 4 gives a period of 0.25 s.
    const float period = 1.0f / updateRateSeconds;
    if (dt > period) {
        fps = static_cast<float>(frameCount) / dt;
        frameCount = 0;
        dt -= period;
    }
    txtFps->text = readout();
}

std::string FPSCounter3Finger::readout() const {
    static const std::string kPlaceholder = "{value}";
    // Halves go to the even digit: 59.25 becomes 592.5, then 592, and shows as 59.2.
    const float rounded = math::roundHalfEven(fps * 10.0f) / 10.0f;
    std::string out = formatedString;
    for (size_t at = out.find(kPlaceholder); at != std::string::npos; at = out.find(kPlaceholder, at)) {
        const std::string value = text::formatNumber(rounded, "0.0");
        out.replace(at, kPlaceholder.size(), value);
        // Steps past the inserted number, so the search goes on behind it.
        at += value.size();
    }
    return out;
}

void FPSCounter3Finger::describe(TypeBuilder<FPSCounter3Finger>& t) {
    t.field("formatedString", &FPSCounter3Finger::formatedString)
        .field("txtFps", &FPSCounter3Finger::txtFps)
        .field("updateRateSeconds", &FPSCounter3Finger::updateRateSeconds)
        .field("frameCount", &FPSCounter3Finger::frameCount)
        .field("dt", &FPSCounter3Finger::dt)
        .field("fps", &FPSCounter3Finger::fps);
}

}  // namespace rf
