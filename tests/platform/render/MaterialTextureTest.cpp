/*
 * Checks how materials and textures are read from JSON, how renderers share or copy a material,
 * and what the pattern, PNG and font helpers return. The tests are independent and need no window:
 * they call the function directly and look at the returned object or at single pixels. Bad JSON
 * descriptions are expected to throw std::invalid_argument, while PNG and font calls report bad
 * input through an empty, false or zero result.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/render/Font.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Png.h"
#include "platform/render/Textures.h"

namespace rf {
namespace {

using json = nlohmann::json;

Color pixel(const Image& img, int x, int y) {
    // Pixels are stored row by row with four bytes each, so (17, 1) in a 64 wide image starts at
    // byte (64 + 17) x 4 = 324. There is no range check: x and y must lie inside the image.
    const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
    return colorFromBytes(p[0], p[1], p[2], p[3]);
}

// The default tolerance of 0.02 is about 5 steps of 255, enough to absorb rounding to bytes. Alpha
// is compared as well.
bool near(Color a, Color b, float tol = 0.02f) {
    return std::fabs(a.r - b.r) < tol && std::fabs(a.g - b.g) < tol && std::fabs(a.b - b.b) < tol &&
           std::fabs(a.a - b.a) < tol;
}

TEST(RenderMaterial, ReadsNamesAndInlineMaterials) {
    SkyStyle starry;
    starry.stars = 0.8f;
    // The library is global and nothing here removes the entry, so the name must not clash with
    // one that another test in the same program uses.
    MaterialLibrary::global().define("test.night", Material::makeSky(starry));
    auto night = readMaterial(json("test.night"));
    ASSERT_TRUE(night);
    // Looking up by name gives the library's own material, not a copy.
    EXPECT_EQ(night, MaterialLibrary::global().find("test.night"));
    EXPECT_EQ(night->name, "test.night");
    EXPECT_EQ(night->shading, Material::Shading::Sky);
    EXPECT_GT(night->sky.stars, 0.0f);

    auto m = readMaterial(json::parse(R"({"color": "#FF8000", "tiling": [4, 1],
        "texture": {"kind": "checker", "size": 8, "cells": 2, "colors": ["#FFFFFF", "#000000"]}})"));
    // 0x80 is 128, hence 128 / 255 for green. With no alpha digits in the text, alpha comes out as
    // 1.
    EXPECT_TRUE(near(m->color, {1, 128 / 255.0f, 0, 1}));
    EXPECT_EQ(m->tiling, Vec2(4, 1));
    ASSERT_TRUE(m->texture());
    EXPECT_EQ(m->texture()->width, 8);

    auto sky = readMaterial(json::parse(R"({"sky": {"top": [0, 0, 1], "stars": 0.5}})"));
    EXPECT_EQ(sky->shading, Material::Shading::Sky);
    EXPECT_EQ(sky->sky.top, (Color{0, 0, 1, 1}));
}

TEST(RenderMaterial, RejectsBrokenMaterials) {
    // In order: an unknown name, a misspelt key, an unknown shading, a tiling with one number,
    // stars above the range, an unknown texture kind and a bare number. Each text has to be valid
    // JSON, because a parse error is a different exception type and would fail the check.
    for (const char* text :
         {R"("NoSuchMaterial")", R"({"colour": [1, 0, 0]})", R"({"shading": "shiny"})", R"({"tiling": [1]})",
          R"({"sky": {"stars": 2}})", R"({"texture": {"kind": "marble"}})", R"(17)"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(readMaterial(json::parse(text)), std::invalid_argument);
    }
}

TEST(RenderMaterial, RendererMaterialIsAPrivateCopy) {
    Engine engine;
    auto shared = Material::make({1, 1, 1, 1});
    auto a = engine.createObject("A");
    auto b = engine.createObject("B");
    auto& ra = a->addComponent<MeshRenderer>();
    auto& rb = b->addComponent<MeshRenderer>();
    ra.setSharedMaterial(0, shared);
    rb.setSharedMaterial(0, shared);
    // The first material() call gives this renderer its own copy in place of the shared one, so
    // the edit reaches neither rb nor shared. Afterwards sharedMaterial() on ra returns that copy.
    ra.material().color = {0, 1, 0, 1};
    EXPECT_EQ(rb.sharedMaterial()->color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(shared->color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(ra.sharedMaterial()->color, (Color{0, 1, 0, 1}));
    // Later calls keep editing the same copy.
    ra.material().color.a = 0.5f;
    EXPECT_EQ(ra.sharedMaterial()->color, (Color{0, 1, 0, 0.5f}));
    // Sub-meshes past the last material use the last one.
    rb.setSharedMaterial(1, Material::make({1, 0, 0, 1}));
    EXPECT_EQ(rb.materialForSubMesh(5), rb.sharedMaterial(1).get());
}

TEST(RenderTextures, PatternsPutTheirColoursWhereExpected) {
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    Image c = textures::checker(64, 4, red, blue);
    // 64 pixels in 4 cells makes cells of 16, so x = 1 is in cell 0 and x = 17 in cell 1. Moving
    // one cell along both axes, to (17, 17), returns to the first colour.
    EXPECT_TRUE(near(pixel(c, 1, 1), red));
    EXPECT_TRUE(near(pixel(c, 17, 1), blue));
    EXPECT_TRUE(near(pixel(c, 17, 17), red));

    Image s = textures::stripes(64, 4, red, blue, true);
    // Both probes are on row 40, so the colour has to change along x. Four red and blue pairs
    // across 64 pixels make stripes of 8: x = 2 is in the first, x = 10 in the second.
    EXPECT_TRUE(near(pixel(s, 2, 40), red));
    EXPECT_TRUE(near(pixel(s, 10, 40), blue));

    Image plate = textures::numberPlate("RF 07", 256, 128, {1, 1, 0, 1}, {0, 0, 0, 1});
    EXPECT_TRUE(near(pixel(plate, 0, 0), {0, 0, 0, 1}));  // border
    int ink = 0;
    // Stays 30 pixels away from each edge so that the black border is not counted as lettering.
    for (int y = 30; y < 98; ++y)
        for (int x = 30; x < 226; ++x) ink += pixel(plate, x, y).r < 0.5f;
    EXPECT_GT(ink, 500);  // the letters

    Image tread = textures::tyreTread(64, 256);
    EXPECT_EQ(tread.width, 64);
    EXPECT_LT(pixel(tread, 32, 128).r, 0.2f);  // dark rubber

    // Asks for 1048576 pixels a side; the size is cut to 2048 instead of being allocated or
    // refused.
    Image huge = textures::checker(1 << 20, 8, red, blue);
    EXPECT_EQ(huge.width, 2048);
}

TEST(RenderTextures, EqualDescriptionsShareAnImage) {
    auto a = readTexture(json::parse(R"({"kind": "noise", "size": 32, "seed": 4})"));
    auto b = readTexture(json::parse(R"({"kind": "noise", "size": 32, "seed": 4})"));
    auto c = readTexture(json::parse(R"({"kind": "noise", "size": 32, "seed": 5})"));
    // Compares addresses, not contents. All three pointers are still held, so equal addresses
    // really mean one shared image.
    EXPECT_EQ(a.get(), b.get());
    EXPECT_NE(a.get(), c.get());
    EXPECT_THROW(readTexture(json::parse(R"({"kind": "checker", "size": 0})")), std::invalid_argument);
    EXPECT_THROW(readTexture(json::parse(R"({"kind": "plate", "txt": "A"})")), std::invalid_argument);
}

TEST(RenderPng, RoundTripsAndFailsCleanly) {
    Image img = textures::checker(16, 2, {1, 0, 0, 1}, {0, 1, 0, 1});
    auto bytes = encodePng(img);
    ASSERT_GT(bytes.size(), 8u);
    // A PNG starts with an 8 byte signature whose second byte is the letter P.
    EXPECT_EQ(bytes[1], 'P');
    std::string path = (std::filesystem::temp_directory_path() / "rf_render_png_test.png").string();
    ASSERT_TRUE(writePng(img, path));
    Image back = readPng(path);
    EXPECT_EQ(back.width, 16);
    // PNG is lossless, so the bytes must match exactly, with no tolerance.
    EXPECT_EQ(back.rgba, img.rgba);
    std::remove(path.c_str());

    EXPECT_TRUE(encodePng(Image()).empty());
    Image lying;  // claims a size its pixels do not have
    lying.width = lying.height = 100;
    lying.rgba.resize(10);
    // 100 x 100 pixels need 40000 bytes and there are 10; encoding must notice this before reading
    // past the end.
    EXPECT_TRUE(encodePng(lying).empty());
    EXPECT_FALSE(writePng(img, "/nonexistent-folder/x/y.png"));
    EXPECT_EQ(readPng("/nonexistent-folder/x.png").width, 0);
}

TEST(RenderFont, MeasuresAndDecodes) {
    auto font = Font::defaultFont();
    ASSERT_TRUE(font) << "fonts-dejavu-core is a build dependency";
    EXPECT_GT(font->measure("WWW", 24), font->measure("iii", 24));
    EXPECT_NEAR(font->measure("Coins", 48), 2 * font->measure("Coins", 24), 1.0f);
    EXPECT_EQ(font->measure("", 24), 0.0f);
    EXPECT_EQ(font->measure("abc", -3), 0.0f);
    EXPECT_GE(font->lineHeight(20), 20.0f);

    // 0xC3 0x97 decodes as 3 x 64 + 0x17 = 0xD7. The literal is split because a hex escape takes
    // in as many hex digits as follow, and b is one.
    EXPECT_EQ(decodeUtf8("a\xC3\x97"
                         "b"),
              (std::vector<uint32_t>{'a', 0xD7, 'b'}));
    EXPECT_EQ(decodeUtf8("\xE2\x82\xAC"), (std::vector<uint32_t>{0x20AC}));
    // 0xFF can't occur in UTF-8, and 0xC3 announces a second byte that never comes. Each turns
    // into one U+FFFD, and the letter between them survives.
    EXPECT_EQ(decodeUtf8("\xFF"
                         "a\xC3"),
              (std::vector<uint32_t>{0xFFFD, 'a', 0xFFFD}));

    const Font::Glyph* g = font->glyph('A');
    ASSERT_TRUE(g);
    EXPECT_GT(g->size.x, 0);
    EXPECT_GT(g->advance, 0);
    EXPECT_EQ(font->glyph('A'), g);  // baked once
    // A space has a glyph entry with nothing to draw, so a caller must tell zero size apart from a
    // null pointer.
    const Font::Glyph* space = font->glyph(' ');
    ASSERT_TRUE(space);
    EXPECT_EQ(space->size.x, 0);
}

}  // namespace
}  // namespace rf
