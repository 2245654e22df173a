#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/UiDrawList.h"

namespace rf {

// Textures made in code. Sizes are clamped to 1..2048 pixels.
namespace textures {
Image solid(int width, int height, Color color);
Image checker(int size, int cells, Color a, Color b);
// `count` bands of a and b; vertical bands run top to bottom.
Image stripes(int size, int count, Color a, Color b, bool vertical);
// Rubber with chevron grooves, repeating along v (wrap it around a wheel).
Image tyreTread(int width, int height);
// A plate with a border and centred text.
Image numberPlate(const std::string& text, int width, int height, Color background, Color ink);
// Smooth value noise between two colours (grass, dirt, rock).
Image noise(int size, float cellsAcross, Color a, Color b, uint32_t seed);
// White shapes on transparent black, for particles: 0 soft dot, 1 hard dot, 2 streak, 3 star.
Image particleSprite(int size, int shape);
}  // namespace textures

// How content names a texture:
//   {"kind": "checker", "size": 256, "cells": 8, "colors": ["#FFFFFF", "#202020"]}
//   {"kind": "stripes", "count": 6, "vertical": true, "colors": [a, b]}
//   {"kind": "tread"}   {"kind": "plate", "text": "RF 07", "colors": [background, ink]}
//   {"kind": "noise", "cells": 8, "seed": 3, "colors": [a, b]}   {"kind": "solid", "colors": [c]}
// Equal descriptions share one image. Throws std::invalid_argument naming the problem.
std::shared_ptr<const Image> readTexture(const nlohmann::json& j);
// The same checks now, painting left to the returned function (a headless run never paints).
std::function<std::shared_ptr<const Image>()> readTextureLater(const nlohmann::json& j);

// Reads a colour as content writes it: [r, g, b(, a)] in 0..1 or "#RRGGBB(AA)".
Color readColor(const nlohmann::json& j);

Color colorFromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);

}  // namespace rf
