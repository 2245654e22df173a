/*
 * Converts RGBA images to PNG data and back through the stb libraries, whose code is compiled in
 * here with static linkage. encodePng() checks the image and collects the encoded bytes in memory,
 * writePng() takes those bytes to disk by way of a temporary file, and readPng() loads a file into
 * a fresh image.
 */
#include "platform/render/Png.h"

#include <cstdio>
#include <fstream>

// Third-party single-file libraries: their own warnings are not ours to fix.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#define STBI_ONLY_PNG
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace rf {
namespace {

// The cast makes the product a size_t: 65535 x 65535 x 4 would not fit a 32-bit int. The upper
// limit also keeps the row stride, width * 4, within int.
bool wellFormed(const Image& image) {
    return image.width > 0 && image.height > 0 && image.width <= 65535 && image.height <= 65535 &&
           image.rgba.size() == static_cast<size_t>(image.width) * image.height * 4;
}

void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<uint8_t> encodePng(const Image& image) {
    std::vector<uint8_t> out;
    if (!wellFormed(image)) return out;
    // Clearing on failure leaves an empty vector as the one sign of an error, which writePng()
    // tests for.
    if (!stbi_write_png_to_func(appendBytes, &out, image.width, image.height, 4, image.rgba.data(),
                                image.width * 4))
        out.clear();
    return out;
}

bool writePng(const Image& image, const std::string& path) {
    std::vector<uint8_t> bytes = encodePng(image);
    if (bytes.empty()) return false;
    std::string temp = path + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Flushing here brings out a write error, such as a full disk, before the rename can
        // replace an existing file.
        if (!out.flush()) {
            out.close();
            std::remove(temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

Image readPng(const std::string& path) {
    Image image;
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, so the copy below can count on four bytes
    // per pixel.
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!pixels) return image;
    image.width = w;
    image.height = h;
    image.rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return image;
}

}  // namespace rf
