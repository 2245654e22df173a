#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/UiDrawList.h"

namespace rf {

// PNG bytes of an image (RGBA, rows top to bottom); empty when the image is empty or malformed.
std::vector<uint8_t> encodePng(const Image& image);
// Writes the PNG file; false when the image is empty or the file cannot be written.
bool writePng(const Image& image, const std::string& path);
// Reads a PNG back (used by tests and tools); an empty image when it cannot.
Image readPng(const std::string& path);

}  // namespace rf
