// Tiles pictures into one sheet, each scaled to a thumbnail with its caption under it, in rows
// of COLUMNS, left to right. A picture that cannot be read leaves a grey tile with its caption.
// tools/contact_sheet.py uses it for the contact sheet of every course.
//
//   build/tools/picture_sheet OUT.png COLUMNS THUMB_WIDTH PICTURE CAPTION [PICTURE CAPTION ...]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/Png.h"

using namespace rf;

namespace {

constexpr int kGap = 6;             // between tiles and around the sheet
constexpr int kCaptionHeight = 26;  // below each thumbnail
constexpr float kCaptionSize = 16.0f;
constexpr uint8_t kBackground[4] = {34, 38, 46, 255};
constexpr uint8_t kMissing[4] = {90, 90, 96, 255};

// The picture scaled to width x height, each thumbnail pixel the mean of the pixels it covers.
void drawScaled(const Image& from, Image& to, int x0, int y0, int width, int height) {
    for (int y = 0; y < height; ++y) {
        // Source rows for this thumbnail row, end excluded: 720 rows into 180 give row 1 the rows
        // 4 to 7. When enlarging, both ends can round to the same row, so max keeps at least one.
        const int sy0 = y * from.height / height, sy1 = std::max(sy0 + 1, (y + 1) * from.height / height);
        for (int x = 0; x < width; ++x) {
            const int sx0 = x * from.width / width, sx1 = std::max(sx0 + 1, (x + 1) * from.width / width);
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = sy0; sy < sy1; ++sy)
                for (int sx = sx0; sx < sx1; ++sx)
                    for (int c = 0; c < 4; ++c)
                        sum[c] += from.rgba[(static_cast<size_t>(sy) * from.width + sx) * 4 + c];
            // At least 1, because both spans hold at least one pixel, so the divisions below are
            // never by zero.
            const unsigned n = static_cast<unsigned>((sy1 - sy0) * (sx1 - sx0));
            uint8_t* out = &to.rgba[(static_cast<size_t>(y0 + y) * to.width + x0 + x) * 4];
            for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>(sum[c] / n);
            // The source's alpha is dropped: a see-through pixel counts with its stored colour,
            // and the tile is opaque.
            out[3] = 255;
        }
    }
}

// There is no clipping, so the caller must keep the rectangle inside the image.
void fill(Image& image, int x0, int y0, int width, int height, const uint8_t colour[4]) {
    for (int y = y0; y < y0 + height; ++y)
        for (int x = x0; x < x0 + width; ++x)
            std::copy(colour, colour + 4, &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4]);
}

}  // namespace

int main(int argc, char** argv) {
    // The smallest call has one picture and caption, argc 6. After the four leading arguments the
    // rest must pair up.
    if (argc < 6 || (argc - 4) % 2 != 0) {
        std::fprintf(
            stderr,
            "usage: picture_sheet OUT.png COLUMNS THUMB_WIDTH PICTURE CAPTION [PICTURE CAPTION ...]\n");
        return 2;
    }
    const std::string out = argv[1];
    const int columns = std::atoi(argv[2]);
    const int thumbWidth = std::atoi(argv[3]);
    // atoi gives 0 for text that is not a number, so that is refused here too. Zero columns would
    // divide by zero below.
    if (columns < 1 || thumbWidth < 16) {
        std::fprintf(stderr, "picture_sheet: COLUMNS must be 1 or more and THUMB_WIDTH 16 or more\n");
        return 2;
    }
    struct Tile {
        Image picture;
        std::string caption;
    };
    std::vector<Tile> tiles;
    // The 16:9 height stands only when no picture could be read.
    int thumbHeight = thumbWidth * 9 / 16;
    for (int i = 4; i + 1 < argc; i += 2) {
        Tile t{readPng(argv[i]), argv[i + 1]};
        // The tile is still added, so later pictures keep their places.
        if (t.picture.width == 0) std::fprintf(stderr, "picture_sheet: cannot read %s\n", argv[i]);
        tiles.push_back(std::move(t));
    }
    for (const Tile& t : tiles)
        if (t.picture.width > 0) {
            // The first readable picture sets the height for all; those of another shape are
            // stretched to it. At width 320, 1280 x 720 gives 180.
            thumbHeight = thumbWidth * t.picture.height / t.picture.width;
            break;
        }

    // Rounds up so a part-filled last row counts: 7 tiles in 3 columns give (7 + 2) / 3 = 3.
    const int rows = (static_cast<int>(tiles.size()) + columns - 1) / columns;
    const int cellWidth = thumbWidth + kGap, cellHeight = thumbHeight + kCaptionHeight + kGap;
    Image sheet;
    // Each cell carries the gap on its right and below; the extra kGap is the left and top margin.
    // Three columns of 320 make 6 + 3 * 326 = 984.
    sheet.width = kGap + columns * cellWidth;
    sheet.height = kGap + rows * cellHeight;
    sheet.rgba.resize(static_cast<size_t>(sheet.width) * sheet.height * 4);
    fill(sheet, 0, 0, sheet.width, sheet.height, kBackground);

    const std::shared_ptr<Font> font = Font::defaultFont(true);
    for (size_t k = 0; k < tiles.size(); ++k) {
        const int x = kGap + static_cast<int>(k % columns) * cellWidth;
        const int y = kGap + static_cast<int>(k / columns) * cellHeight;
        const Tile& t = tiles[k];
        if (t.picture.width > 0)
            drawScaled(t.picture, sheet, x, y, thumbWidth, thumbHeight);
        else
            fill(sheet, x, y, thumbWidth, thumbHeight, kMissing);
        // Without a font the sheet is still written, just without captions.
        if (font) {
            // Centres the text in the caption band: ascent 15 and descent 5 put the baseline (26 +
            // 15 - 5) / 2 = 18 below the thumbnail, with 3 pixels free on either side.
            const float baseline =
                static_cast<float>(y + thumbHeight) +
                (kCaptionHeight + font->ascent(kCaptionSize) - font->descent(kCaptionSize)) / 2.0f;
            font->drawText(sheet, t.caption, kCaptionSize, static_cast<float>(x + 4), baseline,
                           Color{1, 1, 1, 1});
        }
    }
    if (!writePng(sheet, out)) {
        std::fprintf(stderr, "picture_sheet: cannot write %s\n", out.c_str());
        return 1;
    }
    // The count includes pictures that could not be read, and they do not change the exit code.
    std::printf("%s: %zu pictures, %d x %d\n", out.c_str(), tiles.size(), sheet.width, sheet.height);
    return 0;
}
