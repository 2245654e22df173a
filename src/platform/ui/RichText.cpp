/*
 * Turns text with colour tags into runs of one colour each, and reads colours from names or hex
 * digits. The parser walks the text once with a stack of open colours: an opening tag pushes, a
 * closing tag pops, and the text between tags takes the colour on top. Anything that does not read
 * as a tag stays in the text.
 */
#include "platform/ui/RichText.h"

#include <cctype>

namespace rf {

namespace {

Color rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view unquote(std::string_view v) {
    // Strips one pair of matching quotes; a lone or mismatched quote stays and makes the colour
    // unreadable.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

struct Tag {
    enum Kind { OpenColor, CloseColor, Style } kind;
    Color color;
    size_t length;  // characters from '<' to '>' inclusive
};

// Reads the tag starting at text[at] == '<'; nullopt when it is not one we understand.
std::optional<Tag> readTag(std::string_view text, size_t at) {
    size_t close = text.find('>', at);
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view body = text.substr(at + 1, close - at - 1);
    size_t length = close - at + 1;
    // Lowering keeps the length, so positions found in `lowered` also hold in `body`.
    std::string lowered = lower(body);
    if (lowered == "/color") return Tag{Tag::CloseColor, {}, length};
    if (lowered == "b" || lowered == "/b" || lowered == "i" || lowered == "/i")
        return Tag{Tag::Style, {}, length};
    if (lowered.rfind("color=", 0) == 0) {
        std::string_view value = unquote(body.substr(6));
        std::optional<Color> c =
            !value.empty() && value[0] == '#' ? colorFromHex(value) : colorFromName(value);
        // An unreadable colour falls through to nullopt, which leaves the whole tag visible as
        // text.
        if (c) return Tag{Tag::OpenColor, *c, length};
    }
    return std::nullopt;
}

void append(std::vector<TextRun>& runs, std::string_view text, const Color& color) {
    if (text.empty()) return;
    // Dropped style tags also split the text: "a<b>b</b>" arrives here as "a" and "b" and becomes
    // the single run "ab".
    if (!runs.empty() && runs.back().color == color) {
        runs.back().text.append(text);
        return;
    }
    runs.push_back({std::string(text), color});
}

}  // namespace

std::optional<Color> colorFromName(std::string_view name) {
    struct Named {
        const char* name;
        Color color;
    };
    static const Named kNames[] = {
        {"red", rgb(255, 0, 0)},       {"green", rgb(0, 128, 0)},         {"blue", rgb(0, 0, 255)},
        {"yellow", rgb(255, 255, 0)},  {"white", rgb(255, 255, 255)},     {"black", rgb(0, 0, 0)},
        {"orange", rgb(255, 165, 0)},  {"cyan", rgb(0, 255, 255)},        {"aqua", rgb(0, 255, 255)},
        {"magenta", rgb(255, 0, 255)}, {"fuchsia", rgb(255, 0, 255)},     {"grey", rgb(128, 128, 128)},
        {"gray", rgb(128, 128, 128)},  {"lime", rgb(0, 255, 0)},          {"brown", rgb(165, 42, 42)},
        {"purple", rgb(128, 0, 128)},  {"silver", rgb(192, 192, 192)},    {"maroon", rgb(128, 0, 0)},
        {"navy", rgb(0, 0, 128)},      {"olive", rgb(128, 128, 0)},       {"teal", rgb(0, 128, 128)},
        {"darkblue", rgb(0, 0, 160)},  {"lightblue", rgb(173, 216, 230)},
    };
    // The table is in lower case, so the name is lowered before comparing.
    std::string key = lower(name);
    for (const Named& n : kNames)
        if (key == n.name) return n.color;
    return std::nullopt;
}

std::optional<Color> colorFromHex(std::string_view hex) {
    if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#') return std::nullopt;
    float c[4] = {1, 1, 1, 1};
    // Three pairs for 7 characters, four for 9; without the fourth, alpha stays 1. "#FF8000" gives
    // 1, 128 / 255 = 0.502, 0 and 1.
    for (size_t i = 0; i < (hex.size() - 1) / 2; ++i) {
        int hi = hexDigit(hex[1 + 2 * i]), lo = hexDigit(hex[2 + 2 * i]);
        if (hi < 0 || lo < 0) return std::nullopt;
        c[i] = (hi * 16 + lo) / 255.0f;
    }
    return Color{c[0], c[1], c[2], c[3]};
}

std::vector<TextRun> parseRichText(std::string_view text, Color base) {
    std::vector<TextRun> runs;
    std::vector<Color> stack{base};
    size_t plainStart = 0, i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        std::optional<Tag> tag = readTag(text, i);
        // The base colour at the bottom must stay on the stack, as back() is read below. Moving on
        // by one character lets a later tag be found: in "a<b <color=red>x" the first '<' fails
        // and the second is read.
        if (!tag || (tag->kind == Tag::CloseColor && stack.size() == 1)) {
            ++i;  // not markup: keep the '<' as text
            continue;
        }
        // Text before the tag takes the colour in force so far, so this must come before the push
        // or pop.
        append(runs, text.substr(plainStart, i - plainStart), stack.back());
        if (tag->kind == Tag::OpenColor) stack.push_back(tag->color);
        if (tag->kind == Tag::CloseColor) stack.pop_back();
        i += tag->length;
        plainStart = i;
    }
    // The rest after the last tag; empty when the text ends with a tag, and then dropped by
    // append.
    append(runs, text.substr(plainStart), stack.back());
    return runs;
}

std::string stripRichText(std::string_view text) {
    std::string out;
    // The colour passed in does not matter here, since just the texts are joined.
    for (const TextRun& r : parseRichText(text, Color{})) out += r.text;
    return out;
}

}  // namespace rf
