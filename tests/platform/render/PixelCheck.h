#pragma once
// Reading and comparing pixels of a rendered image in the window tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/host/Host.h"
#include "platform/render/Png.h"
#include "platform/render/XvfbDisplay.h"

namespace rf::testing {

struct Rgb {
    int r, g, b;
};

inline Rgb at(const Image& img, int x, int y) {
    const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
    return {p[0], p[1], p[2]};
}

inline ::testing::AssertionResult nearColour(Rgb got, Rgb want, int tolerance) {
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << ") want ("
                                         << want.r << ", " << want.g << ", " << want.b << ")";
}

// A 640 x 360 window without vsync that runs two frames; empty, with the reason in `why`, where
// no display or no GL 3.3 window is to be had.
inline std::unique_ptr<Host> openPixelTestWindow(std::string& why) {
    if (!test::XvfbDisplay::get().ok()) {
        why = "no display: " + test::XvfbDisplay::get().why();
        return nullptr;
    }
    HostOptions options;
    options.window.width = 640;
    options.window.height = 360;
    options.window.vsync = false;
    options.window.resizable = false;
    options.maxFrames = 2;
    auto host = std::make_unique<Host>(options);
    std::string error;
    if (!host->open(&error)) {
        why = "no GL 3.3 window: " + error;
        return nullptr;
    }
    return host;
}

}  // namespace rf::testing
