/*
 * Measures UI text and places coloured runs in a box. layoutText() passes the runs through
 * tokenize(), which cuts them into words, spaces and newlines, then through breakLines(), which
 * gathers these into lines, and finally aligns the lines and emits placed runs. Widths, ascent and
 * line height come from the same face, or from fixed ratios of the pixel size when no font loads,
 * so layout still gives a result.
 */
#include "platform/ui/TextLayout.h"

#include <cmath>

#include "platform/render/Font.h"

namespace rf {

namespace {

const Font* regularFont() {
    static std::shared_ptr<Font> font = Font::defaultFont(false);
    return font.get();
}

// Loaded on the first bold text, so screens without any carry no second face.
const Font* uiFont(bool bold) {
    if (!bold) return regularFont();
    static std::shared_ptr<Font> font = Font::defaultFont(true);
    // Bold text falls back to the regular face; null comes back only when that is absent as well,
    // and the metric functions then use their ratios.
    return font ? font.get() : regularFont();
}

// NaN fails the first comparison, so it is rejected along with zero, negative, infinite and huge
// sizes.
bool validSize(float px) {
    return px > 0 && std::isfinite(px) && px < 100000.0f;
}

// Pieces of one line: text of one colour, with its measured width.
struct Fragment {
    std::string text;
    Color color;
    float width = 0;
};

// The unit of line breaking: a word may hold several fragments of different colours, but it moves
// to the next line as a whole.
struct Token {
    enum Kind { Word, Space, Newline } kind = Word;
    std::vector<Fragment> fragments;
    float width = 0;
};

std::vector<Token> tokenize(const std::vector<TextRun>& runs, float px, bool bold) {
    std::vector<Token> tokens;
    // Testing single bytes works for UTF-8, since the bytes of a multi-byte character never equal
    // an ASCII space, tab or newline.
    auto kindOf = [](char c) {
        return c == '\n' ? Token::Newline : (c == ' ' || c == '\t') ? Token::Space : Token::Word;
    };
    for (const TextRun& run : runs) {
        size_t i = 0;
        while (i < run.text.size()) {
            Token::Kind kind = kindOf(run.text[i]);
            size_t j = i + 1;
            if (kind != Token::Newline)
                while (j < run.text.size() && kindOf(run.text[j]) == kind) ++j;
            std::string piece = run.text.substr(i, j - i);
            i = j;
            if (kind == Token::Newline) {
                tokens.push_back({Token::Newline, {}, 0});
                continue;
            }
            // Tabs become plain spaces before measuring, so a tab is as wide as one space and the
            // final filter, which looks for spaces, recognises it.
            if (kind == Token::Space)
                for (char& c : piece) c = ' ';
            float w = measureUiText(piece, px, bold);
            // A word that carries on in the next run (a colour change mid-word) stays one token.
            if (!tokens.empty() && tokens.back().kind == kind && kind == Token::Word) {
                tokens.back().fragments.push_back({piece, run.color, w});
                tokens.back().width += w;
            } else {
                tokens.push_back({kind, {{piece, run.color, w}}, w});
            }
        }
    }
    return tokens;
}

struct Line {
    std::vector<Fragment> fragments;
    float width = 0;
};

// Spaces are held back until a word follows on the same line. Those before a break or at the end
// of the text are therefore dropped and don't count in the line's width, while spaces after a '\n'
// stay as an indent.
std::vector<Line> breakLines(const std::vector<Token>& tokens, float maxWidth, bool wrap) {
    std::vector<Line> lines(1);
    std::vector<const Token*> pendingSpaces;
    float pendingWidth = 0;
    for (const Token& t : tokens) {
        Line& line = lines.back();
        if (t.kind == Token::Newline) {
            lines.emplace_back();
            pendingSpaces.clear();
            pendingWidth = 0;
            continue;
        }
        if (t.kind == Token::Space) {
            pendingSpaces.push_back(&t);
            pendingWidth += t.width;
            continue;
        }
        bool lineHasWords = !line.fragments.empty();
        // With a width of 100, a line of 60, a space of 5 and a word of 40 make 105, so the word
        // wraps. The 0.01 absorbs rounding when text fits exactly, and a line without words takes
        // its first word however wide it is.
        if (wrap && lineHasWords && line.width + pendingWidth + t.width > maxWidth + 0.01f) {
            lines.emplace_back();
            pendingSpaces.clear();
            pendingWidth = 0;
        }
        // Fetched again because emplace_back() may have moved the lines, leaving `line` dangling.
        Line& target = lines.back();
        for (const Token* s : pendingSpaces)
            for (const Fragment& f : s->fragments) target.fragments.push_back(f);
        target.width += pendingWidth;
        pendingSpaces.clear();
        pendingWidth = 0;
        for (const Fragment& f : t.fragments) target.fragments.push_back(f);
        target.width += t.width;
    }
    return lines;
}

// column() and row() rely on the enum listing three alignments per row: MiddleRight is 5, which
// gives column 2 and row 1.
int column(TextAlign a) {
    return static_cast<int>(a) % 3;
}
int row(TextAlign a) {
    return static_cast<int>(a) / 3;
}

}  // namespace

float measureUiText(const std::string& utf8, float px, bool bold) {
    if (!validSize(px)) return 0.0f;
    if (const Font* f = uiFont(bold)) return f->measure(utf8, px);
    return static_cast<float>(decodeUtf8(utf8).size()) * px * 0.55f;
}

float uiTextAscent(float px, bool bold) {
    if (!validSize(px)) return 0.0f;
    if (const Font* f = uiFont(bold)) return f->ascent(px);
    return px * 0.8f;
}

float uiTextLineHeight(float px, bool bold) {
    if (!validSize(px)) return 0.0f;
    if (const Font* f = uiFont(bold)) return f->lineHeight(px);
    return px * 1.17f;
}

bool textAlignFromName(const std::string& name, TextAlign& out) {
    // The names must keep the order of TextAlign, because the index is cast to it. `out` is left
    // untouched when nothing matches.
    static const char* kNames[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                   "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
    for (int i = 0; i < 9; ++i)
        if (name == kNames[i]) {
            out = static_cast<TextAlign>(i);
            return true;
        }
    return false;
}

std::vector<PlacedRun> layoutText(const std::vector<TextRun>& runs, const UiRectF& box,
                                  const TextLayoutOptions& o) {
    std::vector<PlacedRun> placed;
    if (!validSize(o.pixelSize) || runs.empty()) return placed;
    std::vector<Line> lines = breakLines(tokenize(runs, o.pixelSize, o.bold), box.width(), o.wrap);

    const float lineHeight = uiTextLineHeight(o.pixelSize, o.bold);
    const float step = lineHeight * (std::isfinite(o.lineSpacing) ? o.lineSpacing : 1.0f);
    const float total = step * (lines.size() - 1) + lineHeight;
    float top = box.min.y;
    if (row(o.align) == 1) top = box.min.y + (box.height() - total) * 0.5f;
    if (row(o.align) == 2) top = box.max.y - total;
    const float ascent = uiTextAscent(o.pixelSize, o.bold);

    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        float lineTop = top + step * li;
        float x = box.min.x;
        if (column(o.align) == 1) x = box.min.x + (box.width() - line.width) * 0.5f;
        if (column(o.align) == 2) x = box.max.x - line.width;
        // Trailing spaces do not count for alignment but are still drawn (they are invisible).
        for (const Fragment& f : line.fragments) {
            // Neighbouring fragments of one colour on a line join into a single run. Comparing x
            // exactly works because `x` and the run's right edge advance by the same additions.
            if (!placed.empty() && placed.back().color == f.color && placed.back().min.y == lineTop &&
                placed.back().max.x == x) {
                placed.back().text += f.text;
                placed.back().max.x += f.width;
            } else {
                placed.push_back(
                    {f.text, f.color, {x, lineTop}, {x + f.width, lineTop + lineHeight}, lineTop + ascent});
            }
            x += f.width;
        }
    }
    // Runs of spaces alone draw nothing.
    std::erase_if(placed,
                  [](const PlacedRun& r) { return r.text.find_first_not_of(' ') == std::string::npos; });
    return placed;
}

}  // namespace rf
