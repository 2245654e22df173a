#pragma once
// Reading and comparing pixels of a rendered image in the window tests.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/Png.h"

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

}  // namespace rf::testing
